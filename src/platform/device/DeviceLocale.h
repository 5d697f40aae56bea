#pragma once
// The device's language, as the system's own screens (the ad consent form, the notification
// permission) use it before the game has asked for one. On Linux the locale comes from the
// environment in POSIX order: LC_ALL, then LC_MESSAGES, then LANG.
#include <string>
#include <string_view>

namespace engine {

// The language code of a locale name ("de_DE.UTF-8" → "de", "pt-BR" → "pt"); "" for none,
// "C" and "POSIX".
std::string LanguageOfLocale(std::string_view locale);

// The device's language code from the environment; "en" when it names none.
std::string DeviceLanguage();

// `english` in the device's language from the table "localization/device_texts.json" under the
// assets root ({"de": {"Allow": "Erlauben", ...}, ...}), shaped for display when it reads
// right to left; `english` itself when the table has no such text.
std::string DeviceText(const std::string& english);

}  // namespace engine
