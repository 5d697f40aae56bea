#pragma once
// Stored preferences: int, float and string values by key, with a default on read.
// Kept in "prefs.json" in the data directory; every change is written at once (atomically).
#include <string>

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Forgets the values held in memory; the next read loads the file of the current data dir.
    static void Reload();
};

}  // namespace engine
