#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Integer preferences kept in a small text file, preferences.txt, in the folder "DataViz" under
// the user's configuration directory ($XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config). The file is read on first use; changes stay in memory until Save, which replaces the
// file atomically (a temporary file renamed over it), so a crash never leaves half a file. A file
// that is missing reads as empty; unreadable lines are skipped with a warning, so a corrupt file
// reads as empty too. Keys are free text.
class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the file when something changed since it was read or last saved. False, with a
    // warning, when it cannot be written; the changes are then kept for the next try.
    static bool Save();

    // Where the file is (empty when neither the configuration directory nor a home is known).
    static std::filesystem::path FilePath();
    // The folder the file goes in by default, from the environment as it is now.
    static std::filesystem::path DefaultDirectory();

    // For tests: keep the file directly in directory and forget everything read or changed, so
    // the next call reads that directory's file afresh.
    static void UseDirectoryForTesting(const std::filesystem::path& directory);
    // For tests: back to the default directory, with everything read or changed forgotten.
    static void ResetForTesting();

    static constexpr std::string_view FileName = "preferences.txt";
    static constexpr std::string_view AppFolder = "DataViz";
};

}  // namespace Engine
