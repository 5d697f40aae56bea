/*
 * Keeps the game's records in an ordered dictionary and moves them to and from the single JSON
 * text of the save file. At start-up the text is parsed member by member into the dictionary; if
 * part of it was unreadable, the file is moved aside before the surviving members are written
 * back. Saving runs the other way: each value writes itself into one JSON object, which
 * SerializationManager stores. A separate path weighs a local text against an online one and
 * refills the dictionary from the winner. Awake has to claim the single instance before Start,
 * which loads only for that instance.
 */
#include "core/save/PlayServicesManager.h"

#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

using engine::Log;

PlayServicesManager* PlayServicesManager::instance = nullptr;

// ---------------- GameDataValue and the dictionary ----------------

GameDataValue GameDataValue::Node(nlohmann::ordered_json node) {
    // A JSON null becomes the default Null value, so fetching that key gives a null pointer and
    // not a record full of default fields.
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
        // The closure holds the live object, so a record is serialised as it stands now, including
        // changes made after it was put in.
        case Kind::Record: write_(w); break;
    }
}

// A key repeated in a parsed text also passes through here: the last value wins, at the position
// of the first.
void GameDataDictionary::Set(const std::string& key, GameDataValue value) {
    for (auto& [k, v] : entries_)
        if (k == key) {
            v = std::move(value);  // an existing key keeps its place
            return;
        }
    entries_.emplace_back(key, std::move(value));
}

// The pointer leads into entries_, so it must not be kept across a Set that adds a key or across a
// Clear.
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
    // The extra eighth leaves room for growth: after a text of 80000 bytes the next pass starts
    // with 90000. The very first starts with 4608.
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

namespace {

// Reads a save text member by member (nlohmann's SAX interface), so that the top-level members
// read whole before a fault are kept when the text is damaged further on.
class TopLevelMembers {
public:
    using json = nlohmann::ordered_json;
    explicit TopLevelMembers(GameDataDictionary& dict) : dict_(dict) {}

    bool notAnObject = false;
    std::string error;

    // The parser stops as soon as a handler returns false, so the result of Add or Open decides
    // whether reading goes on.
    bool null() { return Add(nullptr); }
    bool boolean(bool v) { return Add(v); }
    bool number_integer(json::number_integer_t v) { return Add(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Add(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Add(v); }
    bool string(json::string_t& v) { return Add(v); }
    // JSON text has no binary values, but the SAX interface requires the handler.
    bool binary(json::binary_t& v) { return Add(json::binary(v)); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    // With no container open below the root, the key names a top-level member. It is kept apart
    // from inner keys because Close needs it again after they have been read.
    bool key(json::string_t& k) {
        (open_.empty() ? memberKey_ : innerKey_) = k;
        return true;
    }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        return false;
    }

private:
    GameDataDictionary& dict_;
    bool rootOpen_ = false;
    json member_;              // the top-level member being read
    // These pointers stay valid because only the innermost container receives elements; its parent
    // can grow, and move its children, only after the child has been popped.
    std::vector<json*> open_;  // its containers not closed yet, outermost first
    std::string memberKey_, innerKey_;

    // Needs at least one open container. In an object, a repeated inner key overwrites the earlier
    // value.
    json* Insert(json v) {
        json& parent = *open_.back();
        if (parent.is_object()) return &(parent[innerKey_] = std::move(v));
        parent.push_back(std::move(v));
        return &parent.back();
    }
    bool Add(json v) {
        // A scalar before the root has opened means that the whole text is a bare value such as 5,
        // so parsing stops with the flag set.
        if (!rootOpen_) return notAnObject = true, false;
        if (open_.empty())
            dict_.Set(memberKey_, GameDataValue::Node(std::move(v)));
        else
            Insert(std::move(v));
        return true;
    }
    bool Open(json container) {
        if (!rootOpen_) {
            if (!container.is_object()) return notAnObject = true, false;
            return rootOpen_ = true;
        }
        // The root is never pushed, so the depth counts containers from the top-level member
        // inwards.
        if (open_.size() >= engine::json::kMaxJsonDepth) {
            // Deeper than any record; copying or writing such a node would recurse that deep.
            error = "arrays and objects are nested deeper than " + std::to_string(engine::json::kMaxJsonDepth);
            return false;
        }
        if (open_.empty()) {
            member_ = std::move(container);
            open_.push_back(&member_);
        } else {
            open_.push_back(Insert(std::move(container)));
        }
        return true;
    }
    bool Close() {
        if (open_.empty()) return true;  // the root object ends
        open_.pop_back();
        // A container enters the dictionary only once it is complete. In {"A":{"x":1},"B":{"y":2
        // the member A is kept, while B is still in member_ when the text ends and is dropped.
        if (open_.empty()) dict_.Set(memberKey_, GameDataValue::Node(std::move(member_)));
        return true;
    }
};

}  // namespace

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
    saveDamaged = false;
    damagedSaveKeptRecords = 0;
    SerializationManager::RemoveStaleTemporaryFiles();
    // Without a file there is nothing to load and nothing damaged, so the dictionary stays as it
    // is.
    if (!SerializationManager::HasFile(serviceFileName)) return;
    auto text = SerializationManager::LoadText(serviceFileName);
    localStringData = text ? *text : SerializationManager::SalvageText(serviceFileName);
    // Starting from Damaged makes an empty text count as damage, since ReadDictionary is then not
    // called.
    TextStatus status = TextStatus::Damaged;
    if (!localStringData.empty()) status = ReadDictionary(localStringData, gameDataDict);
    // Both tests are needed: a salvaged text may happen to parse to its end, yet a null `text`
    // still shows that the file itself could not be decoded.
    if (text && status == TextStatus::Whole) return;
    // What could not be read stays in the file kept aside, where the next save cannot overwrite it.
    SerializationManager::KeepAside(serviceFileName);
    saveDamaged = true;
    damagedSaveKeptRecords = gameDataDict.Count();
    Log::Warning("The save file was damaged; the " + std::to_string(damagedSaveKeptRecords) +
                 " records read before the damage were kept");
    // They are written at once, so they outlast a quit before the next save pass.
    if (damagedSaveKeptRecords > 0) SaveData(serviceFileName);
}

PlayServicesManager::TextStatus PlayServicesManager::ReadDictionary(const std::string& jsonString,
                                                                    GameDataDictionary& dict) {
    dict.Clear();
    if (jsonString.empty()) {
        Log::Warning("Empty JSON string provided.");
        return TextStatus::Damaged;
    }
    TopLevelMembers members(dict);
    // Text after the closing brace is a fault too, but by then each member is in the dictionary,
    // so the result is Damaged with nothing lost from the object.
    if (nlohmann::ordered_json::sax_parse(jsonString, &members)) return TextStatus::Whole;
    if (members.notAnObject) {
        dict.Clear();
        Log::Warning("Failed to parse JSON string: the text is not a JSON object");
        return TextStatus::NotAnObject;
    }
    Log::Warning("Failed to parse JSON string: " + members.error);
    return TextStatus::Damaged;
}

GameDataDictionary PlayServicesManager::LoadDataToDictionary(const std::string& jsonString) {
    GameDataDictionary dict;
    ReadDictionary(jsonString, dict);
    return dict;
}

bool PlayServicesManager::SaveAllData(bool) {
    Log::Info("in SaveAll data");
    return SaveData(serviceFileName);
}

bool PlayServicesManager::SaveData(const std::string&) {
    Log::Info("in SaveData");
    // An empty dictionary is never written, so it cannot replace an existing save file with an
    // empty object.
    if (gameDataDict.Count() == 0) {
        Log::Info("dictionary is empty");
        return false;
    }
    return SerializationManager::Save(gameDataDict.ToJson(), serviceFileName);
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

// Gives null for an empty text, and when the Player member is absent, null or lost to damage. A
// dictionary fresh from a text holds no live records, so the result is a new object, separate from
// the one in play.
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
        // A local save without an account id counts as belonging to the current player. One with a
        // different id loses whatever its XP: local 900 against online 200 still gives the online
        // text.
        bool otherAccount = local->playerAccountId && !local->playerAccountId->empty() &&
                            *local->playerAccountId != playerAccountId;
        // Equal XP keeps the local text: 500 against 500 stays local, 500 against 501 goes online.
        winner = (otherAccount || local->playerXP < online->playerXP) ? &playServiceString : &localStringData;
    } else if (local) {
        winner = &localStringData;
    } else if (online) {
        winner = &playServiceString;
    }
    // With no readable player on either side the dictionary is left untouched, but the callback
    // below still runs, so listeners are not left waiting.
    if (winner) gameDataDict = LoadDataToDictionary(*winner);
    if (OnDataLoadedComplete) OnDataLoadedComplete();
}

MOTEL_REGISTER_COMPONENT(PlayServicesManager, MOTEL_METHOD(PlayServicesManager, PlayServicesSignBtnClicked));
