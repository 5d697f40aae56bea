#include "core/save/PlayServicesManager.h"

#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

using engine::Log;

PlayServicesManager* PlayServicesManager::instance = nullptr;

// ---------------- GameDataValue and the dictionary ----------------

GameDataValue GameDataValue::Node(nlohmann::ordered_json node) {
    if (node.is_null()) return {};
    GameDataValue v;
    v.kind_ = Kind::Node;
    v.typeName_ = "JsonData";
    v.node_ = std::move(node);
    return v;
}

GameDataValue GameDataValue::Text(std::string text) {
    GameDataValue v;
    v.kind_ = Kind::Text;
    v.typeName_ = "String";
    v.text_ = std::move(text);
    return v;
}

void GameDataValue::Write(engine::json::SaveJsonWriter& w) const {
    switch (kind_) {
        case Kind::Null: w.Null(); break;
        case Kind::Node: w.WriteNode(node_); break;
        case Kind::Text: w.String(text_); break;
        case Kind::Record: write_(w); break;
    }
}

void GameDataDictionary::Set(const std::string& key, GameDataValue value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);  // an existing key keeps its place
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

const GameDataValue* GameDataDictionary::Find(const std::string& key) const {
    for (auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

std::vector<std::string> GameDataDictionary::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : entries_) keys.push_back(k);
    return keys;
}

std::string GameDataDictionary::ToJson() const {
    // The last text's size is a good guess for the next: one allocation per pass.
    static size_t lastSize = 4096;
    engine::json::SaveJsonWriter w(lastSize + lastSize / 8);
    w.BeginObject();
    for (auto& [k, v] : entries_) {
        w.Key(k);
        v.Write(w);
    }
    w.EndObject();
    lastSize = w.Text().size();
    return w.TakeText();
}

UserDeviceID::UserDeviceID(std::string id) : deviceID(std::move(id)) { Log::Info("deviceID: " + deviceID); }

// ---------------- PlayServicesManager ----------------

void PlayServicesManager::Awake() {
    if (!RegisterSingleInstance(this, instance, true)) return;
    gameDataDict.Clear();
}

void PlayServicesManager::Start() {
    if (instance == this) InitializeGameData();
}

void PlayServicesManager::OnDestroy() {
    UnregisterSingleInstance(this, instance);
}

void PlayServicesManager::InitializeGameData() {
    localStringData.clear();
    bool present = SerializationManager::HasFile(serviceFileName);
    if (auto text = SerializationManager::LoadText(serviceFileName)) localStringData = *text;
    if (localStringData.empty()) {
        // A file that is there but gives no text would be overwritten by the next save.
        if (present) SerializationManager::KeepAside(serviceFileName);
        return;
    }
    gameDataDict.Clear();
    bool parsed = nlohmann::ordered_json::accept(localStringData);
    gameDataDict = LoadDataToDictionary(localStringData);
    if (!parsed) {
        Log::Warning("The save file holds damaged data; starting fresh");
        SerializationManager::KeepAside(serviceFileName);
    }
}

GameDataDictionary PlayServicesManager::LoadDataToDictionary(const std::string& jsonString) {
    GameDataDictionary dict;
    if (jsonString.empty()) {
        Log::Warning("Empty JSON string provided.");
        return dict;
    }
    auto doc = nlohmann::ordered_json::parse(jsonString, nullptr, false);
    if (doc.is_discarded()) {
        Log::Warning("Failed to parse JSON string: the text is not valid JSON");
        return dict;
    }
    if (!doc.is_object()) {
        Log::Warning("Failed to parse JSON string: the text is not a JSON object");
        return dict;
    }
    for (auto& [key, node] : doc.items()) dict.Set(key, GameDataValue::Node(node));
    return dict;
}

void PlayServicesManager::SaveAllData(bool) {
    Log::Info("in SaveAll data");
    SaveData(serviceFileName);
}

bool PlayServicesManager::SaveData(const std::string&) {
    Log::Info("in SaveData");
    if (gameDataDict.Count() == 0) {
        Log::Info("dictionary is empty");
        // A save pass that gets here must still end.
        if (GameController::instance)
            StartRoutine(GameController::OnAfterSaveCallback("Progress Not Saved", GameController::SavingMsgType::NotSaved));
        return false;
    }
    bool written = SerializationManager::Save(gameDataDict.ToJson(), serviceFileName);
    if (GameController::instance) {
        if (written)
            StartRoutine(GameController::OnAfterSaveCallback("Progress Saved", GameController::SavingMsgType::Completed));
        else
            StartRoutine(GameController::OnAfterSaveCallback("Progress Not Saved", GameController::SavingMsgType::NotSaved));
    }
    return written;
}

void PlayServicesManager::DeleteAllData() {
    if (!isServicesAuthenticated) {
        Log::Warning("On deleting not authentication get");
        return;
    }
}

void PlayServicesManager::PlayServicesSignBtnClicked() {
    Log::Info("Sign In Btn Clicked");
    if (GameManager::instance) GameManager::instance->OnSignInBtnClicked();
}

std::shared_ptr<PlayerData> PlayServicesManager::LoadPlayerDataForXPCheck(const std::string& text) {
    if (text.empty()) {
        Log::Warning("Empty or null JSON string for player data.");
        return nullptr;
    }
    GameDataDictionary dict = LoadDataToDictionary(text);
    auto player = FetchDataInDictFromString<PlayerData>(dict, "Player");
    if (!player) Log::Warning("Failed to load PlayerData: no player record");
    return player;
}

void PlayServicesManager::DecideGameData() {
    auto local = LoadPlayerDataForXPCheck(localStringData);
    auto online = LoadPlayerDataForXPCheck(playServiceString);
    const std::string* winner = nullptr;
    if (local && online) {
        bool otherAccount = !local->playerAccountId.empty() && local->playerAccountId != playerAccountId;
        winner = (otherAccount || local->playerXP < online->playerXP) ? &playServiceString : &localStringData;
    } else if (local) {
        winner = &localStringData;
    } else if (online) {
        winner = &playServiceString;
    }
    if (winner) gameDataDict = LoadDataToDictionary(*winner);
    if (OnDataLoadedComplete) OnDataLoadedComplete();
}

MOTEL_REGISTER_COMPONENT(PlayServicesManager, MOTEL_METHOD(PlayServicesManager, PlayServicesSignBtnClicked));
