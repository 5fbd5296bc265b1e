#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Platform/Preferences.h"

namespace PlayerTesting {

// The preferences file in a folder of the test's own for as long as it lives, so a test may read and
// edit it by hand; the folder goes with it.
class TestPreferences {
public:
    TestPreferences() {
        static int counter = 0;
        directory_ = std::filesystem::temp_directory_path() /
                     ("dataviz-player-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(directory_);
        Engine::Preferences::UseDirectoryForTesting(directory_);
    }
    ~TestPreferences() {
        Engine::Preferences::ResetForTesting();
        std::filesystem::remove_all(directory_);
    }
    TestPreferences(const TestPreferences&) = delete;
    TestPreferences& operator=(const TestPreferences&) = delete;

    // The file as saved; empty when there is none.
    std::string FileText() const {
        std::ifstream in(directory_ / std::string(Engine::Preferences::FileName), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the file as a user editing it would, and makes the next read take it.
    void Write(const std::string& text) const {
        std::filesystem::create_directories(directory_);
        std::ofstream(directory_ / std::string(Engine::Preferences::FileName), std::ios::binary) << text;
        Engine::Preferences::UseDirectoryForTesting(directory_);
    }

private:
    std::filesystem::path directory_;
};

}  // namespace PlayerTesting
