#pragma once
// Keeper of the game-data dictionary: every persisting component puts its record here under
// its key, and the whole dictionary is written as the one save file.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/json/JsonDocument.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonWriter.h"
#include "platform/runtime/Fields.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"

// One value of the dictionary: null, a JSON node read from the file, a text, or a live record
// put there in this run (shared, not copied: the reader gets the same object back).
class GameDataValue {
public:
    enum class Kind { Null, Node, Text, Record };

    GameDataValue() = default;
    // A node of a parsed save text; the value keeps its document alive.
    static GameDataValue Node(std::shared_ptr<const engine::json::JsonDocument> document, engine::json::JsonNode node);
    // What a save text's member holding this JSON text gives: its node (null when the text is
    // null or does not parse).
    static GameDataValue Parsed(const std::string& json);
    static GameDataValue Text(std::string text);
    template <engine::Record T>
    static GameDataValue Of(std::shared_ptr<T> record) {
        if (!record) return {};
        GameDataValue v;
        v.kind_ = Kind::Record;
        v.type_ = typeid(T);
        v.typeName_ = T::kRecordName;
        v.record_ = record;
        v.write_ = [record](engine::json::SaveJsonWriter& w) { engine::json::Write(w, *record); };
        return v;
    }

    Kind kind() const { return kind_; }
    const engine::json::JsonNode& node() const { return node_; }
    // The parsed text a node belongs to (null for the other kinds).
    const std::shared_ptr<const engine::json::JsonDocument>& document() const { return document_; }
    const std::string& text() const { return text_; }
    const std::string& typeName() const { return typeName_; }
    template <class T>
    std::shared_ptr<T> As() const {
        return kind_ == Kind::Record && type_ == typeid(T) ? std::static_pointer_cast<T>(record_) : nullptr;
    }
    void Write(engine::json::SaveJsonWriter& w) const;

private:
    Kind kind_ = Kind::Null;
    std::shared_ptr<const engine::json::JsonDocument> document_;
    engine::json::JsonNode node_;
    std::string text_;
    std::type_index type_ = typeid(void);
    std::string typeName_;
    std::shared_ptr<void> record_;
    std::function<void(engine::json::SaveJsonWriter&)> write_;
};

// The dictionary: keys in the order they were first added since it was last cleared.
class GameDataDictionary {
public:
    void Set(const std::string& key, GameDataValue value);
    const GameDataValue* Find(const std::string& key) const;
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    void Clear() { entries_.clear(); }
    size_t Count() const { return entries_.size(); }
    std::vector<std::string> Keys() const;
    const std::vector<std::pair<std::string, GameDataValue>>& Entries() const { return entries_; }
    // One line of JSON, members in dictionary order.
    std::string ToJson() const;

private:
    std::vector<std::pair<std::string, GameDataValue>> entries_;
};

// The device-id record; "UserID" is stored as null because no id is ever given.
struct UserDeviceID {
    std::string deviceID;
    UserDeviceID() = default;
    explicit UserDeviceID(std::string id);
    MOTEL_FIELDS(UserDeviceID, FIELD(deviceID))
};

struct ServicesData {
    std::string gameData;
    MOTEL_FIELDS(ServicesData, FIELD(gameData))
};

class PlayServicesManager : public engine::Component {
public:
    static PlayServicesManager* instance;

    bool isServicesAuthenticated = false;
    GameDataDictionary gameDataDict;
    std::string deviceID;
    std::shared_ptr<UserDeviceID> userDeviceID;
    std::string serviceFileName = "AllGameData";
    std::string localStringData;
    std::string playServiceString;
    std::function<void()> OnAuthenticationComplete;
    std::function<void()> OnDataLoadedComplete;
    static inline std::string playerAccountId;
    // The save file read at start-up was damaged and kept aside; damagedSaveKeptRecords of its
    // records, those that could be read, were loaded. The gameplay run tells the player.
    bool saveDamaged = false;
    size_t damagedSaveKeptRecords = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Reads the save file into the dictionary (the first frame does this).
    void InitializeGameData();

    template <engine::Record T>
    void AddFileInGameData(const std::string& filename, std::shared_ptr<T> data) {
        gameDataDict.Set(filename, GameDataValue::Of(std::move(data)));
    }
    void AddFileInGameData(const std::string& filename, std::nullptr_t) { gameDataDict.Set(filename, {}); }
    // A record stored as its own JSON text.
    void AddTextInGameData(const std::string& filename, std::string text) {
        gameDataDict.Set(filename, GameDataValue::Text(std::move(text)));
    }

    // The loaders' way to get a record back: the live object when one was put in this run,
    // otherwise a new record converted by field name; null when absent.
    template <engine::Record T>
    std::shared_ptr<T> FetchData(const std::string& filename) const {
        return FetchFrom<T>(gameDataDict, filename, false);
    }
    template <engine::Record T>
    static std::shared_ptr<T> FetchDataInDictFromString(const GameDataDictionary& dict, const std::string& filename) {
        return FetchFrom<T>(dict, filename, true);
    }

    void ClearDictionary() { gameDataDict.Clear(); }
    // Writes the dictionary as the save file; false when nothing was written. Ending the save
    // pass is the caller's.
    bool SaveAllData(bool dataSave);
    bool SaveData(const std::string& fileName);
    // The top-level members of a save text, in file order. Of a damaged text, every member that
    // can be read on its own, up to where its structure breaks off; each one skipped is warned of.
    static GameDataDictionary LoadDataToDictionary(const std::string& jsonString);
    void AddUserDeviceID() { AddFileInGameData("UserID", userDeviceID); }
    std::string GetPlayerID() const { return playerAccountId; }
    bool IsServicesAuthenticated() const { return isServicesAuthenticated; }
    // The online account's data: nothing is signed in, so only a warning.
    void DeleteAllData();
    // Deletes the local progress (the save folder and the older single-record files) and empties
    // the dictionary; all or nothing: on failure every file is where it was. True when done.
    bool DeleteLocalData();
    void PlayServicesSignBtnClicked();
    void DecideGameData();
    std::shared_ptr<struct PlayerData> LoadPlayerDataForXPCheck(const std::string& text);
    void LoadDataFromPlayServices(const std::string&) { DecideGameData(); }
    void OnServicesDataFetchInString() { DecideGameData(); }
    void DeleteData(const std::string&) {}
    void DeleteSavedGameStatus() {}
    void CheckingPreviousFilesPresent() {}

private:
    enum class TextStatus { Whole, Damaged, NotAnObject };
    // Fills `dict` with what LoadDataToDictionary gives and says how whole the text was.
    static TextStatus ReadDictionary(const std::string& jsonString, GameDataDictionary& dict);
    static std::string NodeText(const engine::json::JsonNode& node);

    template <engine::Record T>
    static std::shared_ptr<T> FromNode(const engine::json::JsonNode& node) {
        if (node.type() == engine::json::JsonNode::Type::String) return FromText<T>(std::string(node.AsString()));
        auto record = std::make_shared<T>();
        engine::json::Read(node, *record);
        return record;
    }
    template <engine::Record T>
    static std::shared_ptr<T> FromText(const std::string& text) {
        auto record = engine::json::FromJsonText<T>(text);
        return record ? std::make_shared<T>(std::move(*record)) : nullptr;
    }
    template <engine::Record T>
    static std::shared_ptr<T> FetchFrom(const GameDataDictionary& dict, const std::string& filename, bool arbitration) {
        const GameDataValue* v = dict.Find(filename);
        if (!v) return nullptr;
        switch (v->kind()) {
            case GameDataValue::Kind::Null: return nullptr;
            case GameDataValue::Kind::Node:
                if (arbitration) engine::Log::Info("why55: " + NodeText(v->node()));
                return FromNode<T>(v->node());
            case GameDataValue::Kind::Text:
                if (arbitration) break;
                return FromText<T>(v->text());
            case GameDataValue::Kind::Record:
                if (auto same = v->As<T>()) {
                    if (arbitration)
                        engine::Log::Info("Key '" + filename + "' is not in the expected JsonData format 1.");
                    return same;
                }
                break;
        }
        if (arbitration)
            engine::Log::Info("Key '" + filename + "' is not in the expected JsonData format 2.");
        else
            engine::Log::Warning("Unexpected type " + v->typeName() + " for key " + filename);
        return nullptr;
    }
};
