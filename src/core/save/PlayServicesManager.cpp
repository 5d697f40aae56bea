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

// Where each whole top-level member of a save text's object starts (its name's quote) and ends,
// from the first one up to the first fault in the text's structure.
struct MemberSpan {
    size_t start, end;
};
std::vector<MemberSpan> MemberSpans(std::string_view text) {
    std::vector<MemberSpan> spans;
    size_t i = SkipSpace(text, 0) + 1;  // past the '{'
    for (;;) {
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] != '"') break;
        const size_t start = i;
        i = SkipSpace(text, StringEnd(text, i));
        if (i >= text.size() || text[i] != ':') break;
        i = ValueEnd(text, SkipSpace(text, i + 1));
        if (i == kNoEnd) break;
        spans.push_back({start, i});
        i = SkipSpace(text, i);
        if (i >= text.size() || text[i] != ',') break;
        ++i;
    }
    return spans;
}

// The readable members of a damaged save text, each run of them that parses as one document: a
// member the parser refuses (a NaN, a number out of range, a byte that is not UTF-8) is named
// in a warning and skipped, and the members after it are still read. If the first k members of
// a run parse, so do fewer: galloping, then a binary search, keeps a text of a million members
// to a few dozen parses per unreadable member.
std::vector<std::shared_ptr<const engine::json::JsonDocument>> ParseReadableMembers(const std::string& text) {
    const std::vector<MemberSpan> spans = MemberSpans(text);
    auto parseRun = [&](size_t from, size_t count) {
        const size_t begin = spans[from].start, end = spans[from + count - 1].end;
        std::string run;
        run.reserve(end - begin + 2 + engine::json::JsonDocument::kParsePadding);
        run += '{';
        run.append(text, begin, end - begin);
        run += '}';
        return engine::json::JsonDocument::Parse(run);
    };
    std::vector<std::shared_ptr<const engine::json::JsonDocument>> runs;
    for (size_t from = 0; from < spans.size();) {
        const size_t remaining = spans.size() - from;
        std::shared_ptr<const engine::json::JsonDocument> best;
        size_t good = 0, bad = remaining + 1;
        for (size_t count = 1; count <= remaining; count *= 2) {
            if (auto document = parseRun(from, count)) {
                best = std::move(document);
                good = count;
            } else {
                bad = count;
                break;
            }
        }
        for (size_t low = good + 1, high = bad - 1; low <= high;) {
            const size_t count = low + (high - low) / 2;
            if (auto document = parseRun(from, count)) {
                best = std::move(document);
                good = count;
                low = count + 1;
            } else {
                high = count - 1;
            }
        }
        if (good == 0) {
            const size_t nameEnd = StringEnd(text, spans[from].start);
            std::string name = text.substr(spans[from].start, std::min<size_t>(nameEnd - spans[from].start, 80));
            Log::Warning("The save record " + name + " could not be read; it was skipped");
            ++from;
            continue;
        }
        runs.push_back(std::move(best));
        from += good;
    }
    return runs;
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
    // No save but a damaged one kept aside: a start was stopped before it wrote what it could read
    // of that one, so that is read again.
    std::string copy;
    if (!SerializationManager::HasFile(serviceFileName)) {
        copy = SerializationManager::NewestCopyAside(serviceFileName);
        if (copy.empty()) return;
        Log::Warning("There is no save file but a damaged one kept aside; reading " + copy + " again");
    }
    auto text = copy.empty() ? SerializationManager::LoadText(serviceFileName) : SerializationManager::LoadTextAt(copy);
    if (text)
        localStringData = std::move(*text);
    else
        localStringData = copy.empty() ? SerializationManager::SalvageText(serviceFileName)
                                       : SerializationManager::SalvageTextAt(copy);
    TextStatus status = TextStatus::Damaged;
    if (!localStringData.empty()) status = ReadDictionary(localStringData, gameDataDict);
    if (text && status == TextStatus::Whole && copy.empty()) return;
    saveDamaged = true;
    damagedSaveKeptRecords = gameDataDict.Count();
    Log::Warning("The save file was damaged; the " + std::to_string(damagedSaveKeptRecords) +
                 " records that could be read were kept");
    if (copy.empty()) {
        // What could not be read stays in a file kept aside, where no save can overwrite it.
        if (damagedSaveKeptRecords == 0) {
            SerializationManager::KeepAside(serviceFileName);
            return;
        }
        // Copied aside before the kept records replace it: a kill at any moment leaves both.
        if (SerializationManager::KeepCopyAside(serviceFileName).empty()) return;
    }
    // The kept records are written at once, so they outlast a quit before the next save pass.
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
    auto take = [&dict](const std::shared_ptr<const engine::json::JsonDocument>& parsed) {
        parsed->Root().ForEachMember([&](std::string_view key, engine::json::JsonNode value) {
            dict.Set(std::string(key), GameDataValue::Node(parsed, value));
        });
    };
    if (document) {
        take(document);
        return TextStatus::Whole;
    }
    Log::Warning("Failed to parse JSON string: " + error);
    for (const auto& run : ParseReadableMembers(jsonString)) take(run);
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
    CoreHost::Get().OnSignInRequested();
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
