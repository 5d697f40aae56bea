/*
 * Leads the player through areas made of tasks, which are made of steps, showing one step at a
 * time. InitializeTutorial restores progress, CheckToDisplayTutorial picks an area and
 * DisplaySubTask presents its step; completions arrive mostly through OnSubTaskComplete, which
 * clears the screen and moves on to the next step, task or area. The step on screen is not stored:
 * it is worked out as the first incomplete one of currentArea, so changing a completion flag also
 * changes what counts as shown. Saves record finished areas and tasks but not single steps.
 */
#include "ui/tutorial/GameTutorialManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerDataManager.h"
#include "core/save/PlayServicesManager.h"
#include "floor/BoxManager.h"
#include "floor/ItemsSavingManager.h"
#include "floor/PlayerInteraction.h"
#include "floor/delivery/DeliveryTruckManager.h"
#include "platform/anim/Animator.h"
#include "platform/fx/Outline.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"
#include "ui/UIController.h"
#include "ui/localization/LocalizeText.h"

using engine::Log;
using engine::ui::RectTransform;

GameTutorialManager* GameTutorialManager::instance = nullptr;

namespace {

// Areas from this array position on follow the departments; the first ones never do.
constexpr size_t kFirstDependentArea = 9;
constexpr float kDimmedOverlayAlpha = 0.6f;
constexpr float kDelayedCutoutSeconds = 1;
// Frames the layout needs before a placed cut-out can go home without moving on screen.
constexpr int kCutoutResetFrames = 2;
// How often the on-screen step's box is looked for, and how long a box set down again has to
// arrive before another is.
constexpr float kBoxCheckSeconds = 0.5f;
// Nearer than this the pointer shrinks with the distance, keeping about the size on screen it
// has here instead of filling the view; it never gets smaller than kPointerMinScale.
constexpr float kPointerFullSizeDistance = 6;
constexpr float kPointerMinScale = 0.2f;
constexpr float kBoxRespawnSeconds = 10;

// A text with a LocalizeText component gets its source string through that component; one without
// it shows the source as it is.
void ShowLocalized(const engine::Handle<engine::ui::Text>& text, const std::string& source) {
    if (!text) return;
    if (LocalizeText* localizer = text->GetComponent<LocalizeText>())
        localizer->UpdateText(source);
    else
        text->text = source;
}

// Gives null both for a missing object and for one without a RectTransform, so callers need a
// single test.
RectTransform* RectOf(const engine::Handle<engine::GameObject>& object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Keeps empty parts and returns at least one element, even for empty text, so callers may take
// front() unchecked. "Box_Paint_0_4" becomes "Box", "Paint", "0" and "4".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Moves a widget under `parent` keeping its place and its size on screen (a stretched widget
// would otherwise take the new parent's span).
void MoveKeepingPlacement(RectTransform& rect, engine::Transform* parent) {
    // Read before the parent changes, because afterwards a stretched widget would already report
    // the new parent's span.
    const engine::Vector2 size = rect.rect().size();
    rect.SetParent(parent, true);
    rect.SetSize(size);
}

// The first record of `list` whose member `id` is `value`, or null.
template <class T>
T* FirstWithId(std::vector<T>& list, std::string T::*id, const std::string& value) {
    // With duplicate ids the first record wins. The result points into the vector, so it must not
    // be kept across a change of the vector's size.
    for (T& record : list)
        if (record.*id == value) return &record;
    return nullptr;
}

// The department flag that lets a dependent area show, or null for an area that has none.
const bool* DepartmentFlag(const GameData& data, const std::string& areaId) {
    // A pointer gives three answers: null means no flag governs the area, which is different from
    // a flag that is false. CheckDependentTutorialsToShow leaves an area alone in the first case
    // and locks it in the second.
    if (areaId == "GasStation") return &data.superStoreOpenStatus;
    if (areaId == "Laundry") return &data.stationOpenStatus;
    if (areaId == "Gym") return &data.laundaryOpenStatus;
    if (areaId == "Pool") return &data.gymOpenStatus;
    if (areaId == "CarWasher") return &data.poolOpenStatus;
    if (areaId == "Cafe") return &data.carwasherOpenStatus;
    return nullptr;
}

// The motel is open for business once its tutorial area is done (staff hiring waits for it).
void OpenDepartmentsOfDoneAreas(const std::vector<AreaTutorials>& areas) {
    // Only ever sets the flag, so it can be run again at will: once after loading and again
    // whenever OnCompleteAreaTask closes an area.
    GameController* game = GameController::instance;
    if (!game || !game->gameData) return;
    for (const AreaTutorials& area : areas)
        if (area.areaTutorialComplete && area.areadId == "Open_Motel") game->gameData->motelOpenStatus = true;
}

}  // namespace

void GameTutorialManager::Awake() {
    // Only the instance that wins the registration receives tutorial reports; a duplicate stays
    // out of them.
    if (RegisterSingleInstance(this, instance, false)) TutorialReports::Install(this);
}

void GameTutorialManager::OnDestroy() {
    TutorialReports::Uninstall(this);
    UnregisterSingleInstance(this, instance);
}

// ---------------- lookups ----------------

AreaTutorials* GameTutorialManager::FindArea(const std::string& areaId) {
    return FirstWithId(tutorialAreas, &AreaTutorials::areadId, areaId);
}

const AreaTutorials* GameTutorialManager::FindArea(const std::string& areaId) const {
    // Shares the search with the other overload; the cast changes nothing, and the result is const
    // again for the caller.
    return const_cast<GameTutorialManager*>(this)->FindArea(areaId);
}

// A task flagged complete is skipped whatever its steps say, which lets whole tasks be finished
// without touching their steps. An unflagged task whose steps are all done is passed over too, so
// null means no step is left to show, not that every task is flagged. `task` is written only when
// a step is found.
TutorialSubTask* GameTutorialManager::FirstIncompleteStep(AreaTutorials& area, TutorialTask** task) {
    for (auto& t : area.tutorialTasks) {
        if (t.taskComplete) continue;
        for (auto& step : t.subTasks)
            if (!step.subTaskComplete) {
                if (task) *task = &t;
                return &step;
            }
    }
    return nullptr;
}

const TutorialSubTask* GameTutorialManager::CurrentSubTask() const {
    // Covers -1, the value of currentArea while no area is shown.
    if (currentArea < 0 || currentArea >= static_cast<int>(tutorialAreas.size())) return nullptr;
    return FirstIncompleteStep(const_cast<AreaTutorials&>(tutorialAreas[currentArea]));
}

// Reads the task's own flag alone. Unlike IsAreaTutorialComplete it does not count a finished area
// or tutorial as finishing the task.
bool GameTutorialManager::IsTaskComplete(const std::string& areaId, const std::string& taskId) const {
    const AreaTutorials* area = FindArea(areaId);
    if (!area) return false;
    for (const auto& task : area->tutorialTasks)
        if (task.taskId == taskId) return task.taskComplete;
    return false;
}

// A missing manager or missing truck data counts as no delivery.
bool GameTutorialManager::IsDeliveryPlaced() {
    DeliveryTruckManager* deliveries = DeliveryTruckManager::instance;
    return deliveries && deliveries->truckData && !deliveries->truckData->placedDeliveries.empty();
}

// ---------------- queries ----------------

bool GameTutorialManager::IsAreaTutorialComplete(const std::string& areaId) const {
    if (isTutorialComplete) return true;
    const AreaTutorials* area = FindArea(areaId);
    return area && area->areaTutorialComplete;
}

bool GameTutorialManager::IsAreaTutorialComplete(const std::string& areaId, const std::string& taskId,
                                                 const std::string& subTaskId) const {
    // The checks run from wide to narrow: a finished tutorial, area or task answers for everything
    // inside it, even where the inner flags were never set.
    if (isTutorialComplete) return true;
    const AreaTutorials* area = FindArea(areaId);
    if (!area) return false;
    if (area->areaTutorialComplete) return true;
    for (const auto& task : area->tutorialTasks) {
        if (task.taskId != taskId) continue;
        if (task.taskComplete) return true;
        // An empty step id asks about the task as a whole, which is known to be incomplete at this
        // point.
        if (subTaskId.empty()) return false;
        for (const auto& step : task.subTasks)
            if (step.subTaskId == subTaskId) return step.subTaskComplete;
        return false;
    }
    return false;
}

std::string GameTutorialManager::StepBoxKey(const TutorialSubTask& step) {
    // A step read with a tap only shows the box; it does not wait for it.
    static const std::string kBox = "Box_";
    // "Box_Paint_0_4" gives "Paint_0_4", while an "Item_" id or an empty one gives "". Callers
    // take "" to mean that the step waits for no box.
    if (step.enableScreenTap || step.dynamicItemId.compare(0, kBox.size(), kBox) != 0) return "";
    return step.dynamicItemId.substr(kBox.size());
}

// Searches in array order and ignores canShowAreaTutorial, so a box can count for an area that is
// still locked. The three ids are written only when the result is true.
bool GameTutorialManager::FirstBoxStep(const std::string& boxKey, std::string& areaId, std::string& taskId,
                                       std::string& stepId) const {
    if (isTutorialComplete || boxKey.empty()) return false;
    for (const auto& area : tutorialAreas) {
        if (area.areaTutorialComplete) continue;
        for (const auto& task : area.tutorialTasks) {
            if (task.taskComplete) continue;
            for (const auto& step : task.subTasks)
                if (!step.subTaskComplete && StepBoxKey(step) == boxKey) {
                    areaId = area.areadId, taskId = task.taskId, stepId = step.subTaskId;
                    return true;
                }
        }
    }
    return false;
}

bool GameTutorialManager::WaitsForBox(const std::string& boxKey) const {
    std::string areaId, taskId, stepId;
    return FirstBoxStep(boxKey, areaId, taskId, stepId);
}

void GameTutorialManager::OnBoxOpened(const std::string& boxKey) {
    // One opened before its step's turn is recorded silently.
    std::string areaId, taskId, stepId;
    // If several steps wait for the same box, one opening completes only the first of them.
    if (FirstBoxStep(boxKey, areaId, taskId, stepId)) OnSubTaskComplete(taskId, stepId, areaId);
}

// Run from LateUpdate at intervals while an area is current. It either moves the pointer along
// with the step's box or, when the box cannot be found, has a new one set down.
void GameTutorialManager::CheckShownStepBox() {
    if (currentArea < 0 || !BoxManager::instance) return;
    TutorialSubTask* step = FirstIncompleteStep(tutorialAreas[currentArea]);
    const std::string key = step ? StepBoxKey(*step) : "";
    if (key.empty()) return;
    // Searched only while the handle is empty, so a box that still exists costs no lookup.
    if (!step->taskTarget) FindDynamicTarget(*step);
    if (engine::GameObject* box = step->taskTarget.Get()) {
        // The box moves (the driver carries it): the pointer goes with it.
        if (step->displayNavigationToTarget && box->activeInHierarchy()) UpdateTargetPointer(&box->transform(), true);
        return;
    }
    // Gone (left out of the order, lost): set down again once nothing else is on its way.
    BoxManager& boxes = *BoxManager::instance;
    // Any box that may still arrive holds back a replacement, otherwise the player would end up
    // with two. After a box set down at 100 s, the checks before 110 s do nothing here.
    const double now = gameObject().runtime().time().time;
    if (IsDeliveryPlaced() || boxes.isSpawningBoxes || !boxes.boxQueue.empty() ||
        now - lastBoxSpawnTime_ < kBoxRespawnSeconds)
        return;
    lastBoxSpawnTime_ = now;
    Log::Info("Tutorial step " + step->subTaskId + ": its box is gone; a new one is set down");
    // The paint room has several box tasks, so its own check replaces every missing box in one go
    // instead of only this step's.
    if (tutorialAreas[currentArea].areadId == "Room_1") {
        CheckTutorialPaintBoxes();
        return;
    }
    // The key "Paint_0_4" splits into the three ids of one exact item. A key that does not parse,
    // or parses without an item id, cannot name what to set down.
    std::vector<std::string> ids = Split(key, '_');
    int category = 0, sub = 0, id = 0;
    bool withId = false;
    if (!BoxManager::ParseTutorialIds(ids, category, sub, id, withId) || !withId || !GameManager::instance) return;
    if (auto item = GameManager::instance->GetItem(static_cast<CategoryName>(category), sub, id))
        boxes.StartSpawnBoxes({{item, 1}}, nullptr, true);
}

// ---------------- choosing and showing ----------------

void GameTutorialManager::CheckToDisplayTutorial() {
    // The chosen area's step is shown; an area without a step left ends here and the next one
    // is looked for.
    for (;;) {
        // The first area in array order that is both open and incomplete wins. Each pass shows a
        // step, finds no area, or marks one more area complete, so the loop ends.
        currentArea = -1;
        for (size_t i = 0; i < tutorialAreas.size(); ++i)
            if (!tutorialAreas[i].areaTutorialComplete && tutorialAreas[i].canShowAreaTutorial) {
                currentArea = static_cast<int>(i);
                break;
            }
        if (currentArea < 0) break;
        AreaTutorials& area = tutorialAreas[currentArea];
        if (TutorialSubTask* step = FirstIncompleteStep(area)) {
            DisplaySubTask(*step);
            return;
        }
        area.areaTutorialComplete = true;
    }
    // Reached when no area can be shown, which includes the case where the remaining ones are
    // still locked. OnTutorialComplete is started either way; isTutorialComplete becomes true only
    // if every area is done.
    bool anyIncomplete = false;
    for (const auto& area : tutorialAreas) anyIncomplete = anyIncomplete || !area.areaTutorialComplete;
    isTutorialComplete = !anyIncomplete;
    if (GameController::instance) StartRoutine(GameController::instance->OnTutorialComplete());
}

// Presents a step but changes no completion flag. What it turns on is taken down again by
// HidePresentation for the shared widgets and HideStepObjects for the step's own objects.
void GameTutorialManager::DisplaySubTask(TutorialSubTask& step) {
    Show(tutorialOverlayPanel, step.displayUIOverlayScreen);
    Show(overlayTapPanel, step.enableScreenTap);
    Show(overlayInstructionCntnr, step.displayOverlayInstruction);
    ShowLocalized(overlayInstructionTxt, step.taskInstruction);
    ShowLocalized(overlayInstructionTapPress, step.overlayTapInstruction);
    // "Tap To Continue" only where a tap does continue.
    if (overlayInstructionTapPress) overlayInstructionTapPress->gameObject().SetActive(step.enableScreenTap);
    // These belong to the step itself, so HidePresentation does not know them; OnSubTaskComplete
    // hides them separately.
    Show(step.subTaskUIObject, true);
    Show(step.subTaskObject, true);
    if (step.updateQuestInstruction && UIController::instance)
        UIController::instance->DisplayQuestInstruction(step.questInstruction, step.questHeading, true,
                                                        step.displayQuestOnTop);
    // Has to come before the pointer code, which reads the taskTarget that this call may set or
    // clear.
    FindDynamicTarget(step);

    // The world pointer.
    if (step.displayNavigationToTarget && step.taskTarget && step.taskTarget->activeInHierarchy()) {
        UpdateTargetPointer(&step.taskTarget->transform(), true);
        if (targetArrow)
            if (auto* outline = targetArrow->GetComponent<engine::fx::Outline>()) outline->SetEnabled(true);
    }

    // The cut-out and the hand need the button; without it they are skipped. Information steps
    // show the overlay alone on purpose, so only a step that names a button is worth a log line.
    RectTransform* button = RectOf(step.btnToBeCutOut);
    if ((step.displayUIOverlayScreen || step.displayHandAnim) && !button && !step.dynamicBtnId.empty()) {
        Log::Error("Cut Out Image Not Found");
    }
    if (step.displayUIOverlayScreen) {
        // An undimmed overlay is still active, only with alpha 0.
        if (tutorialOverlayPanel)
            if (auto* image = tutorialOverlayPanel->GetComponent<engine::ui::Image>())
                image->color = {0, 0, 0, step.fadeOverlayScreen ? kDimmedOverlayAlpha : 0.0f};
        if (button && step.delayCutOut) {
            // A cut-out still waiting for an earlier step is cancelled first. The new flag is
            // shared with the routine, which is how StopDelayedCutout can reach it later.
            StopDelayedCutout();
            delayedCutout = std::make_shared<bool>(true);
            StartRoutine(SetDelayedCutoutTarget(button, delayedCutout));
        } else if (button) {
            SetCutOutImageToTarget(button);
        }
    }
    if (step.displayHandAnim && button) {
        Show(animHandObj, true);
        // The animation name also decides the hand's angle, see HandAngle.
        SetHandAnimToTarget(button, step.isTapPressedAnim ? "Tap" : "Point", step.unchildhandAnim);
    }
}

void GameTutorialManager::FindDynamicTarget(TutorialSubTask& step) {
    // dynamicBtnId's kinds ("Store", "MotelReception", "StoreCustomerBilling") select nothing;
    // only the kinds of dynamicItemId below find a target.
    if (step.dynamicItemId.empty()) return;
    std::vector<std::string> parts = Split(step.dynamicItemId, '_');
    const std::string kind = parts.front();
    // What is left after the kind are the ids: "Box_Paint_0_4" passes "Paint", "0" and "4" on.
    parts.erase(parts.begin());
    if (kind == "Box") {
        engine::Transform* box = BoxManager::instance ? BoxManager::instance->GetBoxById(parts, true) : nullptr;
        // A box that is not found clears the target, which is what makes CheckShownStepBox treat
        // it as gone. An id of any other kind leaves the target as it was.
        step.taskTarget = box ? &box->gameObject() : nullptr;
    } else if (kind == "Item") {
        int category = 0, sub = 0, id = 0;
        bool withId = false;
        if (!BoxManager::ParseTutorialIds(parts, category, sub, id, withId)) {
            Log::Warning("Tutorial step " + step.subTaskId + ": no item for \"" + step.dynamicItemId + "\"");
            step.taskTarget = nullptr;
            return;
        }
        step.taskTarget = ItemsSavingManager::instance ? ItemsSavingManager::instance->GetItemById(parts) : nullptr;
    }
}

// Clears the widgets all steps share. It is also run when nothing is shown, for instance before
// the saved progress is loaded.
void GameTutorialManager::HidePresentation() {
    Show(cutOutObject, false);
    Show(animHandObj, false);
    // A hand left on its button would go with it if the button were destroyed (a rebuilt list).
    if (RectTransform* hand = RectOf(animHandObj); hand && handAnimDefaultParent)
        hand->SetParent(&handAnimDefaultParent->transform(), false);
    Show(tutorialOverlayPanel, false);
    Show(overlayInstructionCntnr, false);
    Show(overlayTapPanel, false);
    Show(targetPointer, false);
    // A delayed cut-out would otherwise appear after its step is over.
    StopDelayedCutout();
}

void GameTutorialManager::HideStepObjects(TutorialSubTask& step) {
    Show(step.subTaskUIObject, false);
    Show(step.subTaskObject, false);
}

// ---------------- completion ----------------

void GameTutorialManager::OnSubTaskComplete(const std::string& taskId, const std::string& subTaskId,
                                            const std::string& areaId, Action action) {
    // An empty area id means the current area. A named area need not be the one shown, so events
    // can complete steps ahead of time. Unknown ids and repeated reports return early, without
    // running `action`.
    AreaTutorials* area = nullptr;
    if (!areaId.empty()) {
        area = FindArea(areaId);
        if (!area || area->areaTutorialComplete) return;
    } else if (currentArea >= 0) {
        area = &tutorialAreas[currentArea];
    }
    if (!area) return;

    // Must be decided before the step is flagged below: afterwards the first incomplete step would
    // already be the following one, and the screen would not be cleared.
    bool onScreen = false;
    if (currentArea >= 0) {
        AreaTutorials& current = tutorialAreas[currentArea];
        TutorialTask* shownTask = nullptr;
        TutorialSubTask* shownStep = FirstIncompleteStep(current, &shownTask);
        onScreen = !current.areadId.empty() && current.areadId == area->areadId && shownStep &&
                   shownTask->taskId == taskId && shownStep->subTaskId == subTaskId;
    }

    TutorialTask* task = FirstWithId(area->tutorialTasks, &TutorialTask::taskId, taskId);
    if (!task || task->taskComplete) return;
    TutorialSubTask* step = FirstWithId(task->subTasks, &TutorialSubTask::subTaskId, subTaskId);
    if (!step || step->subTaskComplete) return;
    step->subTaskComplete = true;
    if (onScreen) {
        HidePresentation();
        HideStepObjects(*step);
        if (step->updateQuestInstruction && UIController::instance) UIController::instance->RemoveQuestInstruction();
    }

    // Searched from the task's start, not from the finished step, so steps done ahead of time are
    // skipped. With steps A, B and C and B already done, completing A shows C.
    TutorialSubTask* next = nullptr;
    for (auto& s : task->subTasks)
        if (!s.subTaskComplete) {
            next = &s;
            break;
        }
    if (next) {
        if (onScreen) DisplaySubTask(*next);
    } else {
        // Off screen only the task is flagged. Its area stays open until CheckToDisplayTutorial or
        // OnCompleteAreaTask finds no step left in it.
        task->taskComplete = true;
        if (onScreen) {
            LogTaskComplete(area->areadId, task->taskId);
            OnCompleteAreaTask();
        }
    }
    // Runs last, when the next step may already be on screen.
    if (action) action();
}

void GameTutorialManager::OnActionBtnPressed(const std::string& actionId, Action action) {
    // An empty id is refused, since it would match any step that has no action button.
    if (actionId.empty() || currentArea < 0 || isTutorialComplete) return;
    AreaTutorials& area = tutorialAreas[currentArea];
    if (area.tutorialTasks.empty()) return;
    TutorialTask* task = nullptr;
    TutorialSubTask* step = FirstIncompleteStep(area, &task);
    // Only the button the shown step waits for counts; other presses are ignored.
    if (!step || step->actionBtnId != actionId) return;
    // Copies: completing the step may show another area and move these records' owners.
    const std::string taskId = task->taskId, stepId = step->subTaskId, areaId = area.areadId;
    OnSubTaskComplete(taskId, stepId, areaId, std::move(action));
}

// Moves the current area on: shows its next open step, or closes the area and looks for another.
// Relies on the caller having flagged the finished step or task.
void GameTutorialManager::OnCompleteAreaTask() {
    if (currentArea < 0) return;
    AreaTutorials& area = tutorialAreas[currentArea];
    for (auto& task : area.tutorialTasks) {
        if (task.taskComplete) continue;
        for (auto& step : task.subTasks)
            if (!step.subTaskComplete) {
                DisplaySubTask(step);
                return;
            }
        // All its steps were done earlier, so the task is closed without being shown.
        task.taskComplete = true;
    }
    area.areaTutorialComplete = true;
    // Comes before the next area is chosen, so the motel already counts as open when the next step
    // appears or OnTutorialComplete starts.
    OpenDepartmentsOfDoneAreas(tutorialAreas);
    CheckToDisplayTutorial();
}

void GameTutorialManager::SetSubTaskToComplete(const std::string& areaId, const std::string& taskId,
                                               bool checkForNextTask) {
    // Works on whole tasks: all steps of taskId are completed at once, and an empty taskId
    // completes the entire area.
    AreaTutorials* area = FindArea(areaId);
    if (!area || area->areaTutorialComplete) return;
    if (taskId.empty()) {
        // This branch changes flags only; it neither clears the screen nor picks a next area.
        area->areaTutorialComplete = true;
        for (auto& task : area->tutorialTasks) task.taskComplete = true;
        return;
    }
    // The shown step and its quest line are noted before any flag changes, because later the same
    // lookup would give a different step.
    const bool isCurrent = currentArea >= 0 && &tutorialAreas[currentArea] == area;
    const TutorialSubTask* shown = isCurrent ? FirstIncompleteStep(*area) : nullptr;
    const bool shownHadQuest = shown && shown->updateQuestInstruction;
    bool everyEarlierComplete = true;
    for (auto& task : area->tutorialTasks) {
        if (task.taskId != taskId) {
            // If every task before this one is done, this is the task on screen, and only then may
            // the display be cleared. A task finished ahead of its turn leaves the step being
            // shown alone.
            everyEarlierComplete = everyEarlierComplete && task.taskComplete;
            continue;
        }
        if (task.taskComplete) return;
        for (auto& step : task.subTasks) {
            step.subTaskComplete = true;
            HideStepObjects(step);
        }
        if (everyEarlierComplete && isCurrent && area->canShowAreaTutorial) {
            HidePresentation();
            if (shownHadQuest && UIController::instance) UIController::instance->RemoveQuestInstruction();
        }
        task.taskComplete = true;
        LogTaskComplete(area->areadId, task.taskId);
        // With checkForNextTask false the task is recorded but nothing new is shown, which is what
        // saving on leaving needs.
        if (checkForNextTask && isCurrent) OnCompleteAreaTask();
        return;
    }
}

void GameTutorialManager::LogTaskComplete(const std::string& areaId, const std::string& taskId) {
    // Area "Room_1" and task "R1_PaintOrder" give "Room_1_R1_PaintOrder_Cmplt".
    if (GameManager::instance) GameManager::instance->CallFireBase(areaId + "_" + taskId + "_Cmplt");
}

void GameTutorialManager::OnTutorialInstructionTapped() {
    const TutorialSubTask* step = CurrentSubTask();
    // A tap counts only for steps that ask for one. A non-null step also proves currentArea is in
    // range for the lookups below.
    if (!step || !step->enableScreenTap) return;
    TutorialTask* task = nullptr;
    FirstIncompleteStep(tutorialAreas[currentArea], &task);
    // Copied because OnSubTaskComplete takes references and may go on to another area while still
    // using them.
    const std::string taskId = task->taskId, stepId = step->subTaskId, areaId = tutorialAreas[currentArea].areadId;
    OnSubTaskComplete(taskId, stepId, areaId);
}

void GameTutorialManager::OnTutorialInstructionRead(const std::string& subTaskId) {
    // No area is given, so the read step is looked for in the current area, under the task with
    // this fixed id.
    OnSubTaskComplete("Info_Task", subTaskId);
}

// ---------------- enabling areas and corrections ----------------

void GameTutorialManager::SetAreaTutorialToShow(const std::string& areaId) {
    // Areas open in a fixed order: "Room_Cleaning" first, then "SuperStore", then the rest. A
    // request that comes too early is dropped, not remembered, so it has to be made again later.
    if (isTutorialComplete) return;
    if (areaId != "Room_Cleaning" && !IsAreaTutorialComplete("Room_Cleaning")) return;
    if (areaId != "Room_Cleaning" && areaId != "SuperStore" && !IsAreaTutorialComplete("SuperStore")) return;
    AreaTutorials* area = FindArea(areaId);
    if (!area) return;
    area->canShowAreaTutorial = true;
    // An area opened while another is on screen only gets its flag; it takes its turn when
    // CheckToDisplayTutorial next chooses.
    const bool noneShown = currentArea < 0 || tutorialAreas[currentArea].areadId.empty();
    if (!area->areaTutorialComplete && noneShown) CheckToDisplayTutorial();
}

// Only updates which areas may show and displays nothing itself. It can also lock an area again,
// since the flag is copied whether true or false.
void GameTutorialManager::CheckDependentTutorialsToShow() {
    if (!IsAreaTutorialComplete("SuperStore")) return;
    GameController* game = GameController::instance;
    if (!game || !game->gameData) return;
    for (size_t i = kFirstDependentArea; i < tutorialAreas.size(); ++i) {
        AreaTutorials& area = tutorialAreas[i];
        if (area.areaTutorialComplete) continue;
        if (const bool* open = DepartmentFlag(*game->gameData, area.areadId)) area.canShowAreaTutorial = *open;
    }
}

void GameTutorialManager::MarkPreviousTasksComplete(const std::string& areaId, const std::string& taskId) {
    AreaTutorials* area = FindArea(areaId);
    if (!area || area->areaTutorialComplete) return;
    bool found = false;
    for (auto& task : area->tutorialTasks) {
        // Only task flags are set; the steps keep theirs, which is enough because
        // FirstIncompleteStep skips a flagged task as a whole.
        task.taskComplete = true;
        if (task.taskId == taskId) {
            found = true;
            break;
        }
    }
    const bool isCurrent = currentArea >= 0 && &tutorialAreas[currentArea] == area;
    if (found && isCurrent) {
        // The step on screen may belong to a task just flagged, so the display is cleared before
        // the next open step is shown.
        HidePresentation();
        OnCompleteAreaTask();
    }
}

void GameTutorialManager::SetAreaTaskToIncomplete(const std::string& areaId, const std::string& taskId) {
    AreaTutorials* area = FindArea(areaId);
    // A finished area is not reopened. Otherwise only the task flag changes: its steps keep theirs
    // and the display is not refreshed.
    if (!area || area->areaTutorialComplete) return;
    if (TutorialTask* task = FirstWithId(area->tutorialTasks, &TutorialTask::taskId, taskId))
        task->taskComplete = false;
}

void GameTutorialManager::SetTutorialAreasToComplete(int count) {
    // A count beyond the list is cut to its length, and zero or less does nothing. Task flags and
    // the display stay as they are.
    for (int i = 0; i < count && i < static_cast<int>(tutorialAreas.size()); ++i)
        tutorialAreas[i].areaTutorialComplete = true;
}

void GameTutorialManager::CheckTutorialPaintBoxes() {
    const AreaTutorials* room = FindArea("Room_1");
    // Boxes are due only between the paint order's completion and the end of the room's tutorial.
    if (!room || room->areaTutorialComplete || !IsTaskComplete("Room_1", "R1_PaintOrder")) return;
    struct PaintBox {
        const char* taskId;
        int sub, item;
    };
    static constexpr PaintBox kPaintBoxes[] = {
        {"R1BoxPick_Paint_0_4", 0, 4}, {"R1BoxPick_Paint_1_1", 1, 1}, {"R1BoxPick_Paint_2_0", 2, 0}};
    std::vector<BoxDataToSpawn> missing;
    for (const PaintBox& box : kPaintBoxes) {
        // A box is needed only while the task for it is open. A task that is finished, or not in
        // the room at all, asks for none.
        bool taskOpen = false;
        for (const auto& task : room->tutorialTasks)
            taskOpen = taskOpen || (task.taskId == box.taskId && !task.taskComplete);
        if (!taskOpen) continue;
        const std::vector<std::string> ids{"Paint", std::to_string(box.sub), std::to_string(box.item)};
        if (BoxManager::instance && BoxManager::instance->GetBoxById(ids, false)) continue;
        auto item =
            GameManager::instance ? GameManager::instance->GetItem(CategoryName::Paint, box.sub, box.item) : nullptr;
        if (item) missing.push_back({item, 1});
    }
    // While a delivery is placed nothing is added, as the missing boxes may be part of it.
    // Otherwise all missing ones are set down in a single call.
    if (!missing.empty() && !IsDeliveryPlaced() && BoxManager::instance)
        BoxManager::instance->StartSpawnBoxes(missing, nullptr, true);
}

// ---------------- loading and saving ----------------

engine::Routine GameTutorialManager::InitializeTutorial() {
    // Spread over several frames. Flags, areas and the tutorial build are settled first and
    // isDataInitialized is raised near the end; showing the first step is left to
    // CheckToDisplayTutorial.
    HidePresentation();
    Show(cutOutObjectParent, true);

    if (GameController::instance) {
        // The saving action can outlive this component, so it holds a handle and does nothing once
        // the component is gone.
        engine::Handle<GameTutorialManager> self(this);
        GameController::instance->AddSavingAction([self](bool leaving) {
            if (self) self->SaveTutorialData(leaving);
        });
    }
    std::shared_ptr<TutorialSavable> saved;
    if (PlayServicesManager::instance)
        saved = PlayServicesManager::instance->FetchData<TutorialSavable>("TutorialData");
    GameData* gameData = GameController::instance ? GameController::instance->gameData.get() : nullptr;
    // Read now because the value is overwritten with 2 near the end, and the branches below depend
    // on what it was before.
    const int tutorialBuild = gameData ? gameData->tutorialBuild : 0;

    if (!saved) {
        co_await engine::NextFrame{};
        // Without a record, areas that wait for an action start locked and the others open.
        for (auto& area : tutorialAreas) area.canShowAreaTutorial = !area.isActionDependentTutorial;
        const PlayerData* player =
            PlayerDataManager::instance ? PlayerDataManager::instance->playerData.get() : nullptr;
        // No XP and at least 1000 cash means nothing has been played yet. A player with no XP but
        // 400 cash has already spent some and is not fresh.
        const bool freshPlayer = !player || (player->playerXP <= 0 && player->playerCash >= 1000);
        if (!freshPlayer && tutorialBuild == 0) {
            co_await CheckPreviousProgress(0);
            co_await engine::NextFrame{};
        }
    } else {
        // By array position: a record written before the content changed order still applies.
        for (size_t i = 0; i < tutorialAreas.size(); ++i) {
            AreaTutorials& area = tutorialAreas[i];
            if (i < saved->areas.size()) {
                const TutorialSavableArea& entry = saved->areas[i];
                area.areaTutorialComplete = entry.isTutorialCompleted;
                // The stored flag matters only for areas that wait for an action; the others are
                // open whatever the record says.
                area.canShowAreaTutorial = area.isActionDependentTutorial ? entry.canShowAreaTutorial : true;
                // Tasks are matched by id, so one that no longer exists is skipped and one the
                // record does not list keeps its authored state.
                for (const std::string& taskId : entry.taskIds)
                    if (TutorialTask* task = FirstWithId(area.tutorialTasks, &TutorialTask::taskId, taskId))
                        task->taskComplete = true;
            } else {
                // Areas beyond the record's length start as they would without a record.
                area.canShowAreaTutorial = !area.isActionDependentTutorial;
            }
            // Rests a frame after every second area to spread the work.
            if (i % 2 == 1) co_await engine::NextFrame{};
        }
        if (tutorialBuild <= 1) co_await CheckPreviousProgress(0);
        co_await engine::NextFrame{};
    }
    OpenDepartmentsOfDoneAreas(tutorialAreas);
    CheckDependentTutorialsToShow();
    // Until this is set SaveTutorialData returns at once, so a save during loading cannot replace
    // the record with half-restored progress. The box check in LateUpdate waits for it too.
    isDataInitialized = true;
    if (GameController::instance && GameController::instance->gameData)
        GameController::instance->gameData->tutorialBuild = 2;
    // A tutorial paint box sold or lost since the last run comes back, or its task could never end.
    CheckTutorialPaintBoxes();
}

engine::Routine GameTutorialManager::CheckPreviousProgress(int) {
    // The hook for progress kept by an older tutorial build; this build has none to convert.
    co_await engine::NextFrame{};
}

void GameTutorialManager::SaveTutorialData(bool saveOnLeaving) {
    if (!isDataInitialized) return;
    if (saveOnLeaving) {
        // A player who leaves while waiting for the tutorial's order finds the wait over on return.
        if (IsTaskComplete("Room_1", "R1_PaintOrder") && !IsDeliveryPlaced())
            SetSubTaskToComplete("Room_1", "R1_OrderBlitz", false);
        if (IsTaskComplete("Room_1_Item", "R1_ItemOrder") && !IsDeliveryPlaced())
            SetSubTaskToComplete("Room_1_Item", "R1_ItemOrderWait", false);
    }
    auto record = std::make_shared<TutorialSavable>();
    for (const auto& area : tutorialAreas) {
        TutorialSavableArea entry;
        // Stored for the record only; loading goes by position, so every area is written, finished
        // or not, to keep the positions aligned.
        entry.areaId = area.areadId;
        entry.isTutorialCompleted = area.areaTutorialComplete;
        entry.canShowAreaTutorial = area.canShowAreaTutorial || !area.isActionDependentTutorial;
        // Steps are left out, so a task interrupted halfway has no partial progress in the record.
        for (const auto& task : area.tutorialTasks)
            if (task.taskComplete) entry.taskIds.push_back(task.taskId);
        record->areas.push_back(std::move(entry));
    }
    if (PlayServicesManager::instance) PlayServicesManager::instance->AddFileInGameData("TutorialData", record);
}

// ---------------- highlight ----------------

void GameTutorialManager::StopDelayedCutout() {
    // The waiting routine holds its own reference to the flag, so it can still read false after
    // this one is dropped.
    if (delayedCutout) *delayedCutout = false;
    delayedCutout = nullptr;
}

engine::Routine GameTutorialManager::SetDelayedCutoutTarget(engine::Handle<RectTransform> target,
                                                            std::shared_ptr<bool> wanted) {
    co_await engine::WaitSeconds{kDelayedCutoutSeconds};
    // Cancelled during the wait, perhaps with a newer cut-out already pending; delayedCutout must
    // then be left alone, as it may belong to that one.
    if (!*wanted) co_return;
    delayedCutout = nullptr;
    // The button may have been destroyed during the wait; the handle is then empty and no cut-out
    // appears.
    if (RectTransform* rect = target.Get()) SetCutOutImageToTarget(rect);
}

void GameTutorialManager::SetCutOutImageToTarget(RectTransform* target) {
    RectTransform* cutout = RectOf(cutOutObject);
    if (!target || !cutout) return;
    auto* image = cutOutObject->GetComponent<engine::ui::Image>();
    // The cut-out takes the button's sprite so that the hole has the button's shape.
    if (auto* targetImage = target->GetComponent<engine::ui::Image>(); image && targetImage)
        image->sprite = targetImage->sprite;
    // Anchors and anchored position are relative to the parent, so the cut-out must first share
    // the button's parent for the copied values to land on the same spot.
    cutout->SetParent(target->transform().parent(), true);
    cutout->anchorMin = target->anchorMin;
    cutout->anchorMax = target->anchorMax;
    cutout->pivot = target->pivot;
    cutout->sizeDelta = target->sizeDelta;
    cutout->transform().localRotation = target->transform().localRotation;
    cutout->anchoredPosition = target->anchoredPosition;
    cutOutObject->SetActive(true);
    // A later placement restarts the wait, so a new cut-out never goes home before its layout
    // has settled.
    cutoutResetFrame_ = gameObject().runtime().time().frameCount + kCutoutResetFrames;
    // One routine serves all placements. Placed at frame 100 the cut-out goes home at 102; placed
    // again at 101 the same routine waits until 103.
    if (!cutoutResetRoutineActive) {
        cutoutResetRoutineActive = true;
        StartRoutine(ResetCutOutObject());
    }
}

engine::Routine GameTutorialManager::ResetCutOutObject() {
    while (gameObject().runtime().time().frameCount < cutoutResetFrame_) co_await engine::NextFrame{};
    RectTransform* cutout = RectOf(cutOutObject);
    if (cutout && cutOutObjectParent) {
        MoveKeepingPlacement(*cutout, &cutOutObjectParent->transform());
        cutout->transform().SetSiblingIndex(0);
    }
    // Cleared even when the cut-out or its home is missing, or no later placement could start the
    // routine again.
    cutoutResetRoutineActive = false;
}

float GameTutorialManager::HandAngle(const std::string& animToPlay, engine::Vector2 pivot) {
    // The pivot tells which part of the target the hand sits on. A centred pivot of (0.5, 0.5) is
    // column 1, row 1, which gives 45 degrees for "Tap" and 90 for "Point"; at (0.5, 0) "Point"
    // gives 270.
    const int column = pivot.x < 0.25f ? 0 : (pivot.x >= 0.75f ? 2 : 1);  // left, middle, right
    const int row = pivot.y < 0.25f ? 0 : (pivot.y >= 0.75f ? 2 : 1);     // bottom, centre, top
    if (animToPlay == "Point") {
        if (column == 0) return 180;
        return row == 0 ? 270 : 90;
    }
    static constexpr float kTapAngles[3][3] = {
        {225, 0, 90},   // left: bottom, centre, top
        {225, 45, 45},  // middle
        {315, 45, 45},  // right
    };
    return kTapAngles[column][row];
}

void GameTutorialManager::SetHandAnimToTarget(RectTransform* target, const std::string& animToPlay, bool unchildAnim) {
    RectTransform* hand = RectOf(animHandObj);
    if (!target || !hand) return;
    // Made a child of the button first, so that the anchors and the zero position set below are
    // measured within the button.
    hand->SetParent(&target->transform(), true);
    hand->transform().SetRotation(engine::Quaternion::Euler(0, 0, HandAngle(animToPlay, target->pivot)));
    // Anchored at the target's pivot, so that the origin is the pivot and not the centre.
    hand->anchorMin = hand->anchorMax = target->pivot;
    hand->anchoredPosition = {0, 0};
    if (auto* animator = animHandObj->GetComponent<engine::anim::Animator>()) animator->Play(animToPlay);
    // Goes back to its usual parent but keeps its place on screen, so it no longer follows the
    // button or disappears with it.
    if (unchildAnim && handAnimDefaultParent) hand->SetParent(&handAnimDefaultParent->transform(), true);
}

void GameTutorialManager::UpdateTargetPointer(engine::Transform* target, bool forceEnable) {
    if (!target || !targetPointer) return;
    targetPointer->transform().SetPosition(target->position());
    // False does not hide the pointer; it only leaves its state as it is.
    if (forceEnable) targetPointer->SetActive(true);
}

void GameTutorialManager::UpdateHandPointTarget(RectTransform* target, const std::string& animToPlay, bool enableCutOut,
                                                bool forceEnable) {
    // Without a target the hand and cut-out stay as they were.
    if (!target) {
        Log::Error("Cut Out Image Not Found");
        return;
    }
    if (forceEnable) Show(animHandObj, true);
    // The hand remains a child of the target here, so it follows a target that moves.
    SetHandAnimToTarget(target, animToPlay, false);
    if (enableCutOut) {
        Log::Info("Updating Cutout Image");
        Show(tutorialOverlayPanel, true);
        SetCutOutImageToTarget(target);
    }
}

void GameTutorialManager::KeepPointerReadable() {
    engine::GameObject* pointer = targetPointer.Get();
    if (!pointer || !pointer->activeInHierarchy()) return;
    float scale = 1;
    if (const PlayerInteraction* eye = PlayerInteraction::instance; eye && eye->gameObject().activeInHierarchy()) {
        // At distance 3 the scale is 0.5 and from 6 on it is 1; at distance 1 the result of about
        // 0.17 is raised to 0.2. Without an active player the scale stays 1.
        const float distance = (pointer->transform().position() - eye->transform().position()).Magnitude();
        scale = std::clamp(distance / kPointerFullSizeDistance, kPointerMinScale, 1.0f);
    }
    pointer->transform().localScale = {scale, scale, scale};
}

void GameTutorialManager::LateUpdate() {
    // Done every frame because the player's distance changes all the time, while the box check
    // below is held to its interval.
    KeepPointerReadable();
    if (isDataInitialized) {
        const double now = gameObject().runtime().time().time;
        if (now >= nextBoxCheckTime_) {
            nextBoxCheckTime_ = now + kBoxCheckSeconds;
            CheckShownStepBox();
        }
    }
    // The hand's picture (its first child) moves along the finger: a quick tap, or a slow nudge.
    engine::GameObject* hand = animHandObj.Get();
    if (!hand || !hand->activeInHierarchy()) return;
    engine::Transform* picture = hand->transform().GetChild(0);
    auto* rect = picture ? picture->gameObject().GetComponent<RectTransform>() : nullptr;
    auto* animator = hand->GetComponent<engine::anim::Animator>();
    if (!rect || !animator) return;
    // Any state other than "Tap" gets the slow nudge.
    const bool tap = animator->IsInState("Tap");
    const float period = tap ? 0.8f : 1.2f;
    const float reach = tap ? 24.0f : 14.0f;
    // Runs from 0 to 1 within each period. For a tap, 0.2 s into the state gives 0.25 and an
    // offset of 12; at 0 the offset is the full 24, and at 0.5 it is 0, with the finger on the
    // target.
    const float phase = std::fmod(animator->stateTime(), period) / period;
    // The finger points along the picture's -x with its tip on the hand's origin: it lifts off
    // the target and comes back to it.
    rect->anchoredPosition = {reach * 0.5f * (1 + std::cos(phase * 2 * engine::kPi)), 0};
}

MOTEL_REGISTER_COMPONENT(GameTutorialManager, MOTEL_METHOD(GameTutorialManager, OnTutorialInstructionTapped),
                         MOTEL_METHOD(GameTutorialManager, OnTutorialInstructionRead),
                         MOTEL_METHOD(GameTutorialManager, CheckToDisplayTutorial),
                         MOTEL_METHOD(GameTutorialManager, SetAreaTutorialToShow),
                         MOTEL_METHOD(GameTutorialManager, SetTutorialAreasToComplete),
                         MOTEL_METHOD(GameTutorialManager, CheckTutorialPaintBoxes));
