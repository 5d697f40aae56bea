/*
 * Keeps the preferences as one JSON object in the shared AppState, loaded from the file on first
 * use. Getters look a key up there and return the default unless the stored type matches; setters
 * and deletes change the object, then Write saves the whole of it. Reload only clears the loaded
 * flag, so the next access reads the file again.
 */
#include "platform/runtime/Prefs.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/App.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/JsonText.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

std::string FilePath() { return App::PersistentDataPath() + "/prefs.json"; }

nlohmann::ordered_json& Values() {
    AppState& s = App::State();
    if (!s.prefsLoaded) {
        // Set before reading, so a missing or damaged file is not tried again on the next call.
        s.prefsLoaded = true;
        s.prefs = nlohmann::ordered_json::object();
        files::RemoveStaleTemporaryFiles(App::PersistentDataPath());
        if (auto text = files::ReadText(FilePath())) {
            std::string error;
            std::optional<nlohmann::ordered_json> doc = json::ParseJson(*text, &error);
            // Valid JSON such as [1] is refused too, because values are looked up by key.
            if (doc && doc->is_object()) {
                s.prefs = std::move(*doc);
            } else {
                // Kept aside like a damaged save, so the next change does not overwrite it.
                std::string aside = files::KeepAside(FilePath());
                Log::Warning("Preferences file is damaged (" + (doc ? std::string("not an object") : error) +
                             "); starting with defaults" + (aside.empty() ? "" : ", the file kept as " + aside));
            }
        }
    }
    return s.prefs;
}

void Write() {
    files::CreateDirectories(App::PersistentDataPath());
    // A string that is not UTF-8 is written with U+FFFD rather than failing the write.
    files::AtomicWrite(FilePath(), Values().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_number_integer() ? it->get<int>() : defaultValue;
}

// An integer node does not count: 2 stored by SetInt gives the default here, while 2 stored by
// SetFloat is written as 2.0 and still reads as a float after a reload.
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_number_float() ? it->get<float>() : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    Values()[key] = value;
    Write();
}

void Prefs::SetFloat(const std::string& key, float value) {
    Values()[key] = static_cast<double>(value);  // a float node, even when integral
    Write();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Values()[key] = value;
    Write();
}

// True whatever the stored type, so a getter may still return its default.
bool Prefs::HasKey(const std::string& key) { return Values().contains(key); }

// An absent key changes nothing, yet the file is still written.
void Prefs::DeleteKey(const std::string& key) {
    Values().erase(key);
    Write();
}

void Prefs::DeleteAll() {
    Values() = nlohmann::ordered_json::object();
    Write();
}

void Prefs::Reload() { App::State().prefsLoaded = false; }

}  // namespace engine
