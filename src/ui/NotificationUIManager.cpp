/*
 * Shares the pending kinds between one top slot and a list of reusable displays. InitializeUI
 * fills both from the saved counts, after which NotificationManager reports each change through
 * OnAddNewNotification or OnUpdateExistingNotification. A kind stands either in the top slot or in
 * visibleNotifications, not in both: DemoteTop moves it down before a stronger one takes over, and
 * SetTopPriorityNotification moves the best listed one up when the top empties. Displays that
 * leave the list are hidden, not destroyed, and ListDisplay takes them up again.
 */
#include "ui/NotificationUIManager.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Log.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "ui/NotificationManager.h"

NotificationUIManager* NotificationUIManager::instance = nullptr;

void NotificationUIManager::Awake() { instance = this; }

void NotificationUIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int NotificationUIManager::TopPriority() const { return Top() ? Top()->GetNotificationPriority() : -1; }

void NotificationUIManager::ShowBar(bool shown) {
    if (engine::GameObject* bar = notificationUICntnr.Get()) bar->SetActive(shown);
}

void NotificationUIManager::ShowIndicator(bool shown) {
    if (engine::GameObject* indicator = notificationIndicater.Get()) indicator->SetActive(shown);
}

std::vector<std::pair<std::string, engine::Handle<NotificationUIDisplay>>>::iterator NotificationUIManager::Listed(
    const std::string& id) {
    return std::find_if(visibleNotifications.begin(), visibleNotifications.end(),
                        [&](const auto& entry) { return entry.first == id; });
}

NotificationUIDisplay* NotificationUIManager::ListDisplay(const std::optional<GameNotification>& kind, int count) {
    engine::GameObject* list = notificationCntnrList.Get();
    if (!list) return nullptr;
    NotificationUIDisplay* display = nullptr;
    for (engine::Transform* child : list->transform().children())
        if (!child->gameObject().activeSelf())
            if ((display = child->gameObject().GetComponent<NotificationUIDisplay>())) break;
    if (!display) {
        engine::GameObject* made = engine::Runtime::Current().Instantiate(notificationDisplayRef, &list->transform());
        if (!made) {
            engine::Log::Warning("Notification display template missing: " + notificationDisplayRef);
            return nullptr;
        }
        made->transform().localScale = {1, 1, 1};
        display = made->GetComponent<NotificationUIDisplay>();
        if (!display) return nullptr;
    }
    display->gameObject().SetActive(true);
    display->UpdateNotification(kind, count);
    if (kind) {
        display->gameObject().name = kind->notificationId;
        // Listed finds displays through this entry, so a display made without a kind could not be
        // updated or removed by id.
        visibleNotifications.emplace_back(kind->notificationId, display);
    }
    return display;
}

// Must run before the top slot is overwritten, since the slot holds the only displayed copy of
// that kind. An empty slot has nothing to move.
void NotificationUIManager::DemoteTop() {
    NotificationUIDisplay* top = Top();
    if (!top || !top->notification) return;
    ListDisplay(top->notification, top->notificationCount);
}

void NotificationUIManager::ShowTop(const GameNotification& kind, int count) {
    if (NotificationUIDisplay* top = Top()) top->UpdateNotification(kind, count);
    ShowBar(true);
}

engine::Routine NotificationUIManager::InitializeUI() {
    visibleNotifications.clear();
    ShowIndicator(false);
    NotificationManager* counts = NotificationManager::instance;
    if (counts) {
        // A copy: the counts may change while this waits between frames.
        const std::vector<NotificationSavable> saved = counts->savedNotification->notifications;
        int position = 0;
        for (const NotificationSavable& entry : saved) {
            ++position;
            auto kind = counts->GetGameNotification(entry.notificationId);
            if (!kind) continue;
            // With saved priorities 2, 5 and 5, the first takes the empty slot (2 > -1), the
            // second pushes it into the list, and the third goes to the list because 5 is not
            // above 5.
            if (kind->notificationPriority > TopPriority()) {
                DemoteTop();
                if (NotificationUIDisplay* top = Top()) top->UpdateNotification(kind, entry.notificationCount);
            } else {
                ListDisplay(kind, entry.notificationCount);
            }
            // Making displays is spread over frames, with a pause after every fifth entry; an
            // entry of unknown kind is skipped before it gets here.
            if (position % 5 == 0) co_await engine::NextFrame{};
        }
    }
    // The bar appears only after the loop, and only if the top slot holds a kind of priority 0 or
    // above.
    ShowBar(TopPriority() >= 0);
}

void NotificationUIManager::OnAddNewNotification(const GameNotification& _notif, int _count) {
    ShowIndicator(true);
    // Of equal priorities the earlier one keeps the top slot.
    if (_notif.notificationPriority > TopPriority()) {
        DemoteTop();
        ShowTop(_notif, _count);
    } else {
        ListDisplay(_notif, _count);
    }
}

void NotificationUIManager::OnUpdateExistingNotification(const std::string& _notificationId, int _count) {
    ShowIndicator(true);
    NotificationUIDisplay* top = Top();
    // An empty top slot returns no id, which compares unequal to every string, so the search goes
    // on to the list.
    if (top && top->GetNotificationId() == _notificationId) {
        if (_count <= 0)
            SetTopPriorityNotification();
        else
            top->UpdateNotificationCount(_count);
        return;
    }
    auto listed = Listed(_notificationId);
    // An id that is neither on top nor listed has no display, for example when its kind is not
    // authored.
    if (listed == visibleNotifications.end()) return;
    if (_count > 0) {
        if (NotificationUIDisplay* display = listed->second.Get()) display->UpdateNotificationCount(_count);
        return;
    }
    if (NotificationUIDisplay* display = listed->second.Get()) display->gameObject().SetActive(false);
    visibleNotifications.erase(listed);
}

// Called once the top kind has run out. It picks the listed kind with the highest priority, copies
// it into the top slot and frees its list display.
void NotificationUIManager::SetTopPriorityNotification() {
    // Of equal priorities the kind counted first wins: its place among the counts, not in the
    // list, where a demoted top stands after kinds that came later.
    auto arrival = [](const std::string& id) {
        const NotificationManager* counts = NotificationManager::instance;
        if (!counts) return std::numeric_limits<size_t>::max();
        const auto& list = counts->savedNotification->notifications;
        auto at = std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.notificationId == id; });
        // An id missing from the counts gets the list's size, which places it after all that are
        // present.
        return static_cast<size_t>(at - list.begin());
    };
    auto best = visibleNotifications.end();
    int bestPriority = -1;
    size_t bestArrival = 0;
    for (auto it = visibleNotifications.begin(); it != visibleNotifications.end(); ++it) {
        NotificationUIDisplay* display = it->second.Get();
        const int priority = display ? display->GetNotificationPriority() : -1;
        // Displays that are gone, and kinds of negative priority, cannot be chosen. The starting
        // value of -1 therefore lets the first valid candidate win at once.
        if (priority < 0 || priority < bestPriority) continue;
        const size_t arrived = arrival(it->first);
        // Say A (priority 3), C (3) and B (5) arrived in that order. B pushed A into the list
        // behind C, so the list reads C, A. When B runs out, C is taken first, then A replaces it
        // because its arrival 0 is below C's 1.
        if (priority > bestPriority || arrived < bestArrival) {
            best = it;
            bestPriority = priority;
            bestArrival = arrived;
        }
    }
    NotificationUIDisplay* top = Top();
    if (best == visibleNotifications.end()) {
        ShowBar(false);
        // Emptied so that TopPriority falls to -1 and the next new kind can take the slot.
        if (top) top->UpdateNotification(std::nullopt, 0);
        return;
    }
    // Not null here: best is set only for a display that returned a priority of 0 or above.
    NotificationUIDisplay* chosen = best->second.Get();
    if (top) top->UpdateNotification(chosen->notification, chosen->notificationCount);
    chosen->gameObject().SetActive(false);
    visibleNotifications.erase(best);
}

void NotificationUIManager::OnNotificationBarPressed() {
    // The state flips even with no animator, and the indicator is hidden on closing as well as on
    // opening.
    notificationsDisplayed = !notificationsDisplayed;
    if (engine::anim::Animator* animator = notificationsCntnrAnim.Get())
        animator->SetBool("MoveIn", notificationsDisplayed);
    ShowIndicator(false);
}

MOTEL_REGISTER_COMPONENT(NotificationUIManager, MOTEL_METHOD(NotificationUIManager, InitializeUI),
                         MOTEL_METHOD(NotificationUIManager, SetTopPriorityNotification),
                         MOTEL_METHOD(NotificationUIManager, OnNotificationBarPressed));
