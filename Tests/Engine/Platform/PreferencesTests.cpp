/*
 * Exercises the preference store against a real directory: values are set in memory, written by
 * Save, then read back after Reload has dropped the memory. The fixture gives each test its own
 * directory, because the store is reached through static calls and is shared by the whole process.
 * The last test stands apart from the fixture, as it checks how the default location follows the
 * environment.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "Engine/Platform/Preferences.h"
#include "Tests/Support/CapturedLog.h"

using Engine::Preferences;
namespace fs = std::filesystem;

namespace {

class PreferencesTest : public ::testing::Test {
protected:
    // The process id keeps parallel test runs apart and the counter keeps tests within one run
    // apart. Removing the directory first clears what an earlier process with the same id may have
    // left.
    void SetUp() override {
        static int counter = 0;
        directory = fs::temp_directory_path() /
                    ("dataviz-preferences-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(directory);
        Preferences::UseDirectoryForTesting(directory);
    }
    void TearDown() override {
        Preferences::ResetForTesting();
        fs::remove_all(directory);
    }

    // Forget everything in memory; the next call reads the file.
    void Reload() { Preferences::UseDirectoryForTesting(directory); }

    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is on disk before a Reload. Binary mode keeps the line endings as given.
    void WriteFile(const std::string& text) {
        fs::create_directories(directory);
        std::ofstream(directory / "preferences.txt", std::ios::binary) << text;
    }

    std::string ReadFile() const {
        std::ifstream in(directory / "preferences.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path directory;
};

}  // namespace

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
    EXPECT_FALSE(Preferences::HasKey("DataViz.LeftHanded"));
    EXPECT_EQ(Preferences::GetInt("DataViz.LeftHanded", 7), 7);

    // Holds the characters that have a meaning in the file format (equals sign, backslash, hash,
    // line break), so the key survives only if it is escaped on writing and unescaped on reading.
    const std::string awkward = "odd = key\\with #hash\nand a line break";
    Preferences::SetInt("DataViz.LeftHanded", 1);
    // The lowest int, spelled as a subtraction because 2147483648 doesn't fit an int before the
    // minus is applied.
    Preferences::SetInt("Height", -2147483647 - 1);
    Preferences::SetInt(awkward, 42);
    Preferences::SetInt("", 3);
    Preferences::SetInt("Gone", 5);
    Preferences::DeleteKey("Gone");
    EXPECT_FALSE(fs::exists(directory / "preferences.txt"));  // nothing written before Save
    ASSERT_TRUE(Preferences::Save());

    Reload();
    EXPECT_TRUE(Preferences::HasKey("DataViz.LeftHanded"));
    EXPECT_EQ(Preferences::GetInt("DataViz.LeftHanded"), 1);
    EXPECT_EQ(Preferences::GetInt("Height"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetInt(awkward), 42);
    EXPECT_EQ(Preferences::GetInt(""), 3);
    EXPECT_FALSE(Preferences::HasKey("Gone"));

    // Only the file remains: the temporary one was renamed over it.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(directory)) {
        ++files;
        EXPECT_EQ(entry.path().filename(), "preferences.txt");
    }
    EXPECT_EQ(files, 1);

    // Saving again replaces the file rather than appending.
    Preferences::SetInt("DataViz.LeftHanded", 0);
    ASSERT_TRUE(Preferences::Save());
    Reload();
    EXPECT_EQ(Preferences::GetInt("DataViz.LeftHanded", 9), 0);
    EXPECT_EQ(Preferences::GetInt(awkward), 42);
}

TEST_F(PreferencesTest, CorruptFileReadsAsEmptyAndUnreadableLinesAreSkipped) {
    {
        // The array holds a zero byte in the middle, so the length comes from sizeof, less one for
        // the terminator; building the string from the pointer alone would stop at that byte. The
        // value 12abc is refused whole rather than read as 12.
        const char garbage[] = "\x01\xff garbage\0\nno equals sign\nkey=12abc\nbad\\escape=1\n";
        WriteFile(std::string(garbage, sizeof garbage - 1));
        TestSupport::CapturedLog log;
        Reload();
        EXPECT_FALSE(Preferences::HasKey("key"));
        EXPECT_EQ(Preferences::GetInt("key", -1), -1);
        // Several lines are bad, yet they share a single warning.
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("skipped"), std::string::npos);
    }
    {
        // Windows line endings must not spoil the values: C=-3 followed by a carriage return still
        // reads as -3.
        WriteFile("# comment\r\nA=1\r\nbroken\r\nB=99999999999\r\nC=-3\r\nA=2\r\n");
        TestSupport::CapturedLog log;
        Reload();
        EXPECT_EQ(Preferences::GetInt("A"), 2);  // the later line wins
        EXPECT_FALSE(Preferences::HasKey("B"));  // out of range
        EXPECT_EQ(Preferences::GetInt("C"), -3);
        EXPECT_EQ(log.Warnings().size(), 1u);
    }
}

TEST_F(PreferencesTest, UnwritableDirectoryKeepsTheChanges) {
    // A plain file where the directory should be.
    fs::create_directories(directory.parent_path());
    std::ofstream(directory) << "not a directory";
    TestSupport::CapturedLog log;
    Preferences::SetInt("A", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(log.Warnings().size(), 1u);
    EXPECT_EQ(Preferences::GetInt("A"), 1);
    // With the blocking file gone, Save can create the directory itself.
    fs::remove(directory);
    EXPECT_TRUE(Preferences::Save());  // still dirty, so the retry writes
    Reload();
    EXPECT_EQ(Preferences::GetInt("A"), 1);
}

TEST(PreferencesLocation, FollowsTheConfigurationDirectory) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    // The environment belongs to the whole process, so both variables are kept and put back at the
    // end. An empty optional means the variable was unset, which differs from set to an empty
    // text.
    Saved saved[] = {{"XDG_CONFIG_HOME", {}}, {"HOME", {}}};
    for (auto& s : saved)
        if (const char* v = std::getenv(s.name)) s.value = v;

    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg-config", 1);
    EXPECT_EQ(Preferences::DefaultDirectory(), fs::path("/tmp/xdg-config/DataViz"));
    ::setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    ::setenv("HOME", "/home/someone", 1);
    // A relative XDG_CONFIG_HOME is passed over in favour of .config under HOME, just as an unset
    // one is below.
    EXPECT_EQ(Preferences::DefaultDirectory(), fs::path("/home/someone/.config/DataViz"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Preferences::DefaultDirectory(), fs::path("/home/someone/.config/DataViz"));
    // Drops any directory set by an earlier test, so that FilePath follows the environment again.
    Preferences::ResetForTesting();
    EXPECT_EQ(Preferences::FilePath(), fs::path("/home/someone/.config/DataViz/preferences.txt"));

    for (const auto& s : saved) {
        if (s.value) ::setenv(s.name, s.value->c_str(), 1);
        else ::unsetenv(s.name);
    }
}
