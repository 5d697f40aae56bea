/*
 * Picks the device's language from the environment and looks up translated texts for it.
 * DeviceText asks DeviceLanguage, which runs the chosen variable through LanguageOfLocale, then
 * reads the JSON table again on each call that needs a translation. Whatever step finds nothing
 * usable, the caller gets back the English text it passed in.
 */
#include "platform/device/DeviceLocale.h"

#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/runtime/Files.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/text/TextShaper.h"

namespace engine {

std::string LanguageOfLocale(std::string_view locale) {
    if (locale == "C" || locale == "POSIX") return "";
    std::string code;
    for (char c : locale) {
        // Stops at the first non-letter, so "C.UTF-8" leaves the single letter "c", which the
        // length check below turns into no language.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // ISO 639 codes have two or three letters; anything else names no language.
    return code.size() >= 2 && code.size() <= 3 ? code : "";
}

std::string DeviceLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        // The first one set decides, as the C library's own lookup does.
        std::string code = LanguageOfLocale(value);
        // A set variable without a language, such as LC_ALL=C, ends the search with "en" even if
        // LANG names another one.
        return code.empty() ? "en" : code;
    }
    return "en";
}

std::string DeviceText(const std::string& english) {
    const std::string language = DeviceLanguage();
    if (language == "en" || !Runtime::HasCurrent()) return english;
    const std::string path = Runtime::Current().AssetsRoot() + "/localization/device_texts.json";
    auto text = files::ReadText(path);
    if (!text) return english;
    // With exceptions off, a syntax error yields a discarded value, which is_object() rejects as
    // well.
    auto table = nlohmann::json::parse(*text, nullptr, false);
    if (!table.is_object()) {
        Log::Warning("Device text table is damaged, texts stay in English: " + path);
        return english;
    }
    auto texts = table.find(language);
    if (texts == table.end() || !texts->is_object()) return english;
    auto found = texts->find(english);
    if (found == texts->end() || !found->is_string()) return english;
    const std::string translated = found->get<std::string>();
    if (!text::IsRightToLeft(translated)) return translated;
    return text::ShapeForDisplay(translated).value_or(english);
}

}  // namespace engine
