#include "ui/JobTexts.h"

#include <cstdio>

#include "platform/text/TextShaper.h"
#include "ui/localization/LocalizationManager.h"
#include "ui/localization/LocalizeText.h"

namespace {
// A text put together from translated pieces, shaped whole for a right-to-left language.
std::string Shown(const std::string& text) {
    if (LocalizationManager::instance && LocalizationManager::instance->IsArabicStyleLanguage())
        return engine::text::ShapeForDisplay(text).value_or(text);
    return text;
}

// `pattern` with each of its two placeholders replaced once.
std::string Fill(std::string pattern, const char* first, const std::string& a, const char* second,
                 const std::string& b) {
    if (size_t at = pattern.find(first); at != std::string::npos) pattern.replace(at, std::string(first).size(), a);
    if (size_t at = pattern.find(second); at != std::string::npos) pattern.replace(at, std::string(second).size(), b);
    return pattern;
}
// A cargo word under its own key ("Cargo: Trucks"): the table's keys ignore case, and the same
// word as a button's caption ("TRUCKS") is a different text.
std::string CargoWord(const char* kind, const char* word) {
    const std::string key = std::string(kind) + ": " + word;
    const std::string shown = TranslatedText(key);
    // English, or a word the table lacks, shows the word itself.
    return shown == key ? word : shown;
}
// The table's text under `key` with its one place holding `number`.
std::string NumberIn(const char* key, const char* place, int number) {
    std::string pattern = TranslatedText(key);
    if (size_t at = pattern.find(place); at != std::string::npos)
        pattern.replace(at, std::string(place).size(), std::to_string(number));
    return pattern;
}
}  // namespace

std::string JobNameText(const JobData& job) { return Shown(TranslatedText(job.jobName)); }

std::string JobRouteText(Cities from, Cities to) {
    return Shown(Fill(TranslatedText("{from} to {to}"), "{from}", CityName(from), "{to}", CityName(to)));
}

std::string CargoTypeText(CargoType type) { return Shown(CargoWord("Cargo", CargoTypeName(type))); }

std::string CargoSizeText(CargoSize size) { return Shown(CargoWord("Size", CargoSizeName(size))); }

std::string JobCargoText(const JobData& job) {
    return Shown(Fill(TranslatedText("{size} {cargo}"), "{size}", CargoWord("Size", CargoSizeName(job.cargoSize)),
                      "{cargo}", CargoWord("Cargo", CargoTypeName(job.cargoType))));
}

std::string JobDistanceText(float kilometres) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(kilometres));
    return Shown(std::string(number) + " " + TranslatedText("KM"));
}

std::string JobTimeText(const std::string& time) {
    const size_t space = time.rfind(' ');
    if (space == std::string::npos) return time;
    return Shown(time.substr(0, space + 1) + TranslatedText(time.substr(space + 1)));
}

std::string JobLevelText(int level) { return Shown(NumberIn("Level {level}", "{level}", level)); }

std::string JobFuelText(int litres) { return Shown(NumberIn("{litres} L", "{litres}", litres)); }
