#pragma once
// Stored preferences: a persistent map from text keys to one int, float or string each, kept in
// SQLite in the data dir. Every set is on disk when it returns. Main thread only.
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class Prefs {
public:
    // Opens or creates the store at dataDir/prefs.db. A damaged database is moved aside (kept)
    // and a fresh one is started; an unusable dir is reported with its path and the store then
    // lives in memory for this run. Returns false when the store is not on disk.
    static bool Open(const std::filesystem::path& dataDir);
    static void Close();
    static std::filesystem::path DatabasePath();

    // Absent keys, and keys that hold another type, read as the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace Engine
