#include "core/save/PlayServicesManager.h"

#include "core/CoreHost.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "core/save/SerializationManager.h"
#include "platform/runtime/Registry.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SingleInstance.h"

using engine::Log;

PlayServicesManager* PlayServicesManager::instance = nullptr;

// ---------------- GameDataValue and the dictionary ----------------

GameDataValue GameDataValue::Node(std::shared_ptr<const engine::json::JsonDocument> document,
                                  engine::json::JsonNode node) {
    if (!document || node.IsNull()) return {};
    GameDataValue v;
    v.kind_ = Kind::Node;
    v.typeName_ = "JsonData";
    v.document_ = std::move(document);
    v.node_ = node;
    return v;
}

GameDataValue GameDataValue::Parsed(const std::string& json) {
    auto document = engine::json::JsonDocument::Parse(json);
    return document ? Node(document, document->Root()) : GameDataValue{};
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

namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t SkipSpace(std::string_view text, size_t i) {
    while (i < text.size() && IsJsonSpace(text[i])) ++i;
    return i;
}

constexpr size_t kNoEnd = std::string_view::npos;

// One past the closing quote of the string that opens at i.
size_t StringEnd(std::string_view text, size_t i) {
    for (++i; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return kNoEnd;
}

// One past the value that starts at i: a string, an array or object up to its closing bracket,
// or a bare word (a number, true, false, null). Whether it is valid JSON is the parser's call.
size_t ValueEnd(std::string_view text, size_t i) {
    if (i >= text.size()) return kNoEnd;
    if (text[i] == '"') return StringEnd(text, i);
    if (text[i] == '{' || text[i] == '[') {
        size_t depth = 0;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                i = StringEnd(text, i);
                if (i == kNoEnd) return kNoEnd;
                --i;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if ((c == '}' || c == ']') && --depth == 0) {
                return i + 1;
            }
        }
        return kNoEnd;
    }
    const size_t start = i;
    auto endsWord = [](char c) { return IsJsonSpace(c) || std::string_view(",:[]{}\"").find(c) != kNoEnd; };
    while (i < text.size() && !endsWord(text[i])) ++i;
    return i == start ? kNoEnd : i;
}

bool StartsAsObject(std::string_view text) {
    const size_t i = SkipSpace(text, 0);
    return i < text.size() && text[i] == '{';
}

// Where each whole top-level member of a save text's object ends, from the first one up to the
// first fault.
std::vector<size_t> MemberEnds(std::string_view text) {
    std::vector<size_t> ends;
    size_t i = SkipSpace(text, 0) + 1;  // past the '{'
    for (;;) {
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] != '"') break;
        i = SkipSpace(text, StringEnd(text, i));
        if (i >= text.size() || text[i] != ':') break;
        i = ValueEnd(text, SkipSpace(text, i + 1));
        if (i == kNoEnd) break;
        ends.push_back(i);
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] != ',') break;
        ++i;
    }
    return ends;
}

// A damaged save text's longest run of whole members from its start that parses, closed as
// an object; null when not even the first member parses. If the first k members parse, so do
// fewer: a binary search keeps a text of a million members to some twenty parses.
std::shared_ptr<const engine::json::JsonDocument> ParseWholeMembers(const std::string& text) {
    const std::vector<size_t> ends = MemberEnds(text);
    auto parseFirst = [&](size_t count) {
        std::string prefix;
        prefix.reserve(ends[count - 1] + 1 + engine::json::JsonDocument::kParsePadding);
        prefix.assign(text, 0, ends[count - 1]);
        prefix += '}';
        return engine::json::JsonDocument::Parse(prefix);
    };
    std::shared_ptr<const engine::json::JsonDocument> best;
    size_t low = 1, high = ends.size();
    while (low <= high) {
        const size_t count = low + (high - low) / 2;
        if (auto document = parseFirst(count)) {
            best = std::move(document);
            low = count + 1;
        } else {
            high = count - 1;
        }
    }
    return best;
}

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

void PlayServicesManager::OnDestroy() { UnregisterSingleInstance(this, instance); }

void PlayServicesManager::InitializeGameData() {
    localStringData.clear();
    saveDamaged = false;
    damagedSaveKeptRecords = 0;
    SerializationManager::RemoveStaleTemporaryFiles();
    if (!SerializationManager::HasFile(serviceFileName)) return;
    auto text = SerializationManager::LoadText(serviceFileName);
    localStringData = text ? std::move(*text) : SerializationManager::SalvageText(serviceFileName);
    TextStatus status = TextStatus::Damaged;
    if (!localStringData.empty()) status = ReadDictionary(localStringData, gameDataDict);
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
    // A text that parses and opens with '{' is an object.
    if (!StartsAsObject(jsonString)) {
        Log::Warning("Failed to parse JSON string: the text is not a JSON object");
        return TextStatus::NotAnObject;
    }
    std::string error;
    std::shared_ptr<const engine::json::JsonDocument> document = engine::json::JsonDocument::Parse(jsonString, &error);
    const bool whole = document != nullptr;
    if (!whole) document = ParseWholeMembers(jsonString);
    if (document)
        document->Root().ForEachMember([&](std::string_view key, engine::json::JsonNode value) {
            dict.Set(std::string(key), GameDataValue::Node(document, value));
        });
    if (whole) return TextStatus::Whole;
    Log::Warning("Failed to parse JSON string: " + error);
    return TextStatus::Damaged;
}

std::string PlayServicesManager::NodeText(const engine::json::JsonNode& node) {
    engine::json::SaveJsonWriter writer;
    writer.WriteNode(node);
    return writer.TakeText();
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
    CoreHost::Get().OnSignInRequested();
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
        bool otherAccount =
            local->playerAccountId && !local->playerAccountId->empty() && *local->playerAccountId != playerAccountId;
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
