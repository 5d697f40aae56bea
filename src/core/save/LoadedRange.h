#pragma once
// Bringing a loaded record into its valid range. A save file can be edited or damaged, and a
// value no game writes (a negative level, a clock of -1e30) must not persist or stall the game:
// each loader checks its own record's fields with these, one warning for each field it changes.
#include <string>
#include <string_view>

#include "platform/runtime/Log.h"
#include "platform/text/Utf8.h"

// `value` brought into [low, high].
template <class T>
void KeepInRange(T& value, T low, T high, std::string_view record, std::string_view field) {
    if (value >= low && value <= high) return;
    const T kept = value < low ? low : high;
    engine::Log::Warning("Loaded " + std::string(record) + "." + std::string(field) + " was " + std::to_string(value) +
                         ", outside " + std::to_string(low) + ".." + std::to_string(high) + "; it is set to " +
                         std::to_string(kept));
    value = kept;
}

// `text` cut to its first maxChars characters.
inline void KeepShort(std::string& text, int maxChars, std::string_view record, std::string_view field) {
    std::string cut = engine::text::TruncateUtf8(text, maxChars);
    if (cut.size() == text.size()) return;
    engine::Log::Warning("Loaded " + std::string(record) + "." + std::string(field) + " was longer than " +
                         std::to_string(maxChars) + " characters; it is cut");
    text = std::move(cut);
}
