/*
 * Keeps one count per notification id and passes changes on to the bar. InitializeNotification
 * must run first, as it replaces the whole record and SaveData does nothing until it has finished.
 * The add, override and remove calls all work out a new count and hand it to SetCount, the one
 * place that edits entries and calls the bar.
 */
#include "ui/NotificationManager.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/save/PlayServicesManager.h"
#include "platform/runtime/Registry.h"
#include "ui/NotificationUIManager.h"

NotificationManager* NotificationManager::instance = nullptr;

void NotificationManager::Awake() { instance = this; }

void NotificationManager::Start() {
    if (GameController* game = GameController::instance) {
        engine::Handle<NotificationManager> self(this);
        game->changeGameStatus.Add([self](bool started) {
            if (self) self->UpdateGameStatus(started);
        });
    }
}

void NotificationManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

engine::Routine NotificationManager::InitializeNotification() {
    std::shared_ptr<NotificationData> saved;
    if (PlayServicesManager::instance)
        saved = PlayServicesManager::instance->FetchData<NotificationData>("NotificationData");
    // The record is never null, even on a first run, so the other methods use it without a check.
    savedNotification = saved ? saved : std::make_shared<NotificationData>();
    // An entry that counts nothing is not pending.
    std::erase_if(savedNotification->notifications,
                  [](const NotificationSavable& n) { return n.notificationCount <= 0; });
    co_await engine::NextFrame{};
    if (GameController::instance) {
        engine::Handle<NotificationManager> self(this);
        GameController::instance->AddSavingAction([self](bool leaving) {
            if (self) self->SaveData(leaving);
        });
    }
    // Set last: until the load is complete SaveData must not put an empty record over the saved
    // one.
    isDataInitialized = true;
}

void NotificationManager::SaveData(bool) {
    if (!isDataInitialized || !PlayServicesManager::instance) return;
    PlayServicesManager::instance->AddFileInGameData("NotificationData", savedNotification);
}

int NotificationManager::CountOf(const std::string& _id) const {
    for (const NotificationSavable& n : savedNotification->notifications)
        if (n.notificationId == _id) return n.notificationCount;
    return 0;
}

void NotificationManager::OnAddNotification(const std::string& _notificationId, int _val) {
    SetCount(_notificationId, CountOf(_notificationId) + _val);
}

void NotificationManager::OnOverrideNotification(const std::string& _notificationId, int _val) {
    SetCount(_notificationId, _val);
}

// With a count of 3, removing 1 leaves 2, removing 5 gives -2 and drops the entry, and removing -1
// clears it through 0.
void NotificationManager::OnRemoveNotification(const std::string& _notificationId, int _removeVal) {
    auto& list = savedNotification->notifications;
    if (std::none_of(list.begin(), list.end(), [&](const auto& n) { return n.notificationId == _notificationId; }))
        return;
    SetCount(_notificationId, _removeVal < 0 ? 0 : CountOf(_notificationId) - _removeVal);
}

void NotificationManager::SetCount(const std::string& id, int count) {
    auto& list = savedNotification->notifications;
    auto entry = std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.notificationId == id; });
    NotificationUIManager* bar = NotificationUIManager::instance;
    if (entry != list.end()) {
        entry->notificationCount = count;
        // The bar is told before the entry is erased, and it only reads the list, so the iterator
        // is still valid below.
        if (bar) bar->OnUpdateExistingNotification(id, count);
        if (count <= 0) list.erase(entry);
        return;
    }
    // An unknown id with nothing to count makes no entry.
    if (count <= 0) return;
    list.push_back({id, count});
    // An id with no authored kind is still counted and saved, but nothing is displayed for it.
    if (auto kind = GetGameNotification(id); kind && bar) bar->OnAddNewNotification(*kind, count);
}

std::optional<GameNotification> NotificationManager::GetGameNotification(const std::string& _id) const {
    for (const GameNotification& kind : gameNotifications)
        if (kind.notificationId == _id) return kind;
    return std::nullopt;
}

MOTEL_REGISTER_COMPONENT(NotificationManager, MOTEL_METHOD(NotificationManager, InitializeNotification));
