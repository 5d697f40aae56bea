#pragma once
// The guided tutorial: authored areas of tasks of steps, one step on screen at a time (instruction
// texts, the quest box, an overlay with a cut-out copy of the button to press, a hand, a world
// pointer). Other parts of the game report what the player did; progress is saved under
// "TutorialData".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TutorialReports.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// One step of a task (authored in the scene).
struct TutorialSubTask {
    std::string subTaskId;
    std::string actionBtnId;
    std::string taskInstruction;
    std::string questHeading = "Tutorial";
    std::string questInstruction;
    std::string overlayTapInstruction = "Tap To Continue";
    bool subTaskComplete = false;
    bool displayNavigationToTarget = false;
    bool displayUIOverlayScreen = false;
    bool enableScreenTap = false;
    bool fadeOverlayScreen = false;
    bool displayOverlayInstruction = false;
    bool updateQuestInstruction = false;
    bool displayQuestOnTop = true;
    bool displayHandAnim = false;
    bool isTapPressedAnim = false;
    bool unchildhandAnim = false;
    bool delayCutOut = false;
    std::string dynamicBtnId;
    std::string dynamicItemId;
    engine::Handle<engine::GameObject> taskTarget;
    engine::Handle<engine::GameObject> btnToBeCutOut;
    engine::Handle<engine::GameObject> subTaskUIObject;
    engine::Handle<engine::GameObject> subTaskObject;
    MOTEL_FIELDS(TutorialSubTask, FIELD(subTaskId), FIELD(actionBtnId), FIELD(taskInstruction), FIELD(questHeading),
                 FIELD(questInstruction), FIELD(overlayTapInstruction), FIELD(subTaskComplete),
                 FIELD(displayNavigationToTarget), FIELD(displayUIOverlayScreen), FIELD(enableScreenTap),
                 FIELD(fadeOverlayScreen), FIELD(displayOverlayInstruction), FIELD(updateQuestInstruction),
                 FIELD(displayQuestOnTop), FIELD(displayHandAnim), FIELD(isTapPressedAnim), FIELD(unchildhandAnim),
                 FIELD(delayCutOut), FIELD(dynamicBtnId), FIELD(dynamicItemId), FIELD(taskTarget), FIELD(btnToBeCutOut),
                 FIELD(subTaskUIObject), FIELD(subTaskObject))
};

struct TutorialTask {
    std::string taskId;
    std::string taskHeading;
    bool taskComplete = false;
    std::vector<TutorialSubTask> subTasks;
    MOTEL_FIELDS(TutorialTask, FIELD(taskId), FIELD(taskHeading), FIELD(taskComplete), FIELD(subTasks))
};

// One area (spelled `areadId` in the content).
struct AreaTutorials {
    std::string areadId;
    std::string tutorialHeading;
    bool areaTutorialComplete = false;
    bool canShowAreaTutorial = false;
    bool isActionDependentTutorial = false;
    std::vector<TutorialTask> tutorialTasks;
    MOTEL_FIELDS(AreaTutorials, FIELD(areadId), FIELD(tutorialHeading), FIELD(areaTutorialComplete),
                 FIELD(canShowAreaTutorial), FIELD(isActionDependentTutorial), FIELD(tutorialTasks))
};

// The saved record under "TutorialData".
struct TutorialSavableArea {
    std::string areaId;
    bool isTutorialCompleted = false;
    bool canShowAreaTutorial = false;
    std::vector<std::string> taskIds;
    MOTEL_FIELDS(TutorialSavableArea, FIELD(areaId), FIELD(isTutorialCompleted), FIELD(canShowAreaTutorial),
                 FIELD(taskIds))
};

struct TutorialSavable {
    int tutorialBuildIndex = 1;
    std::vector<TutorialSavableArea> areas;
    MOTEL_FIELDS(TutorialSavable, FIELD(tutorialBuildIndex), FIELD(areas))
};

class GameTutorialManager : public engine::Component, public TutorialReports {
public:
    static GameTutorialManager* instance;

    // ---- presentation (scene values) ----
    engine::Handle<engine::GameObject> handAnimDefaultParent;
    engine::Handle<engine::GameObject> tutorialOverlayPanel;
    engine::Handle<engine::GameObject> overlayTapPanel;
    engine::Handle<engine::GameObject> cutOutObject;
    engine::Handle<engine::GameObject> animHandObj;
    engine::Handle<engine::GameObject> overlayInstructionCntnr;
    engine::Handle<engine::ui::Text> overlayInstructionTxt;
    engine::Handle<engine::ui::Text> overlayInstructionTapPress;
    engine::Handle<engine::GameObject> cutOutObjectParent;
    engine::Handle<engine::GameObject> targetPointer;
    engine::Handle<engine::GameObject> targetArrow;
    // ---- the authored content ----
    std::vector<AreaTutorials> tutorialAreas;
    MOTEL_FIELDS(GameTutorialManager, FIELD(handAnimDefaultParent), FIELD(tutorialOverlayPanel), FIELD(overlayTapPanel),
                 FIELD(cutOutObject), FIELD(animHandObj), FIELD(overlayInstructionCntnr), FIELD(overlayInstructionTxt),
                 FIELD(overlayInstructionTapPress), FIELD(cutOutObjectParent), FIELD(targetPointer), FIELD(targetArrow),
                 FIELD(tutorialAreas))

    // The area on screen (index into tutorialAreas), -1 for none.
    int currentArea = -1;
    bool isDataInitialized = false;
    bool isTutorialComplete = false;
    // The pending delayed cut-out's "still wanted" flag; null when none is pending.
    std::shared_ptr<bool> delayedCutout;
    bool cutoutResetRoutineActive = false;

    // ---- reports from the rest of the game ----
    // An empty areaId means the current area.
    void OnSubTaskComplete(const std::string& taskId, const std::string& subTaskId, const std::string& areaId = "",
                           Action action = nullptr) override;
    void OnActionBtnPressed(const std::string& actionId, Action action = nullptr) override;
    // An empty taskId finishes the whole area, silently.
    void SetSubTaskToComplete(const std::string& areaId, const std::string& taskId, bool checkForNextTask) override;

    // ---- queries ----
    bool IsAreaTutorialComplete(const std::string& areaId) const override;
    void OnBoxOpened(const std::string& boxKey) override;
    bool WaitsForBox(const std::string& boxKey) const override;
    // An empty subTaskId asks about the task only.
    bool IsAreaTutorialComplete(const std::string& areaId, const std::string& taskId,
                                const std::string& subTaskId) const override;

    // ---- flow ----
    void CheckToDisplayTutorial();
    void SetAreaTutorialToShow(const std::string& areaId);
    void MarkPreviousTasksComplete(const std::string& areaId, const std::string& taskId);
    void SetAreaTaskToIncomplete(const std::string& areaId, const std::string& taskId);
    void SetTutorialAreasToComplete(int count);
    void CheckTutorialPaintBoxes();
    // The on-screen step's box: pointed at when it is there, set down again when it is gone.
    void CheckShownStepBox();
    // The box a step asks the player to open or pick up (its item key, Paint_0_4), or "".
    static std::string StepBoxKey(const TutorialSubTask& step);
    void OnTutorialInstructionTapped();
    void OnTutorialInstructionRead(const std::string& subTaskId);

    // ---- loading and saving ----
    engine::Routine InitializeTutorial();
    void SaveTutorialData(bool saveOnLeaving);

    // ---- highlight ----
    void SetCutOutImageToTarget(engine::ui::RectTransform* target);
    void SetHandAnimToTarget(engine::ui::RectTransform* target, const std::string& animToPlay, bool unchildAnim);
    void UpdateTargetPointer(engine::Transform* target, bool forceEnable);
    void UpdateHandPointTarget(engine::ui::RectTransform* target, const std::string& animToPlay, bool enableCutOut,
                               bool forceEnable);
    // The hand's angle (degrees about the screen axis) for a target with this pivot.
    static float HandAngle(const std::string& animToPlay, engine::Vector2 pivot);

    // The step on screen now (the current area's first incomplete step of its first task that
    // still has one); null when none.
    const TutorialSubTask* CurrentSubTask() const;

    void Awake() override;
    void OnDestroy() override;
    // Moves the hand's picture in its tap or point rhythm.
    void LateUpdate() override;
    void KeepPointerReadable();

private:
    AreaTutorials* FindArea(const std::string& areaId);
    const AreaTutorials* FindArea(const std::string& areaId) const;
    // The first incomplete step of the first incomplete task of `area` that has one.
    static TutorialSubTask* FirstIncompleteStep(AreaTutorials& area, TutorialTask** task = nullptr);
    void DisplaySubTask(TutorialSubTask& step);
    void FindDynamicTarget(TutorialSubTask& step);
    // Takes the overlay, cut-out, hand, instruction box, tap panel and pointer off the screen.
    void HidePresentation();
    void HideStepObjects(TutorialSubTask& step);
    void OnCompleteAreaTask();
    void CheckDependentTutorialsToShow();
    void LogTaskComplete(const std::string& areaId, const std::string& taskId);
    bool IsTaskComplete(const std::string& areaId, const std::string& taskId) const;
    static bool IsDeliveryPlaced();
    // The first step still waiting for a box of this key; false when none.
    bool FirstBoxStep(const std::string& boxKey, std::string& areaId, std::string& taskId, std::string& stepId) const;
    engine::Routine CheckPreviousProgress(int progressStartIndex);
    void StopDelayedCutout();
    engine::Routine SetDelayedCutoutTarget(engine::Handle<engine::ui::RectTransform> target,
                                           std::shared_ptr<bool> wanted);
    engine::Routine ResetCutOutObject();
    // The frame from which the pending reset may move the cut-out home.
    long long cutoutResetFrame_ = 0;
    double nextBoxCheckTime_ = 0;
    double lastBoxSpawnTime_ = -1e9;
};
