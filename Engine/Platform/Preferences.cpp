/*
 * Keeps integer preferences in one process-wide map that mirrors a text file. Each read or change
 * locks the store and loads the file if that has not happened yet; changes then only touch the map
 * and set the dirty flag. Save turns the whole map into text, one escaped key and value per line,
 * and swaps it in for the old file. The helpers that take a Store expect the caller to hold its
 * mutex.
 */
#include "Engine/Platform/Preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

#include "Engine/Platform/Log.h"

namespace Engine {

namespace {

constexpr std::string_view Header = "# DataViz preferences";

struct Store {
    std::recursive_mutex mutex;  // recursive: a log sink may read preferences
    std::optional<std::filesystem::path> directoryOverride;
    // True once a load was tried, even if the file was missing or could not be read.
    bool loaded = false;
    // True while the map holds changes that the file does not; Save does nothing without it.
    bool dirty = false;
    // Ordered, so the file is written sorted by key; std::less<> lets a string_view be looked up
    // without building a string.
    std::map<std::string, int, std::less<>> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Keys are written one per line, so line breaks, backslashes and a '#' (which starts a comment
// line) are escaped; the value follows the last '='.
std::string EscapeKey(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (const char c : key) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '#': out += "\\#"; break;
            default: out += c;
        }
    }
    return out;
}

// Reverses EscapeKey. A backslash at the end or before an unknown character gives nullopt, which
// makes the whole line count as unreadable.
std::optional<std::string> UnescapeKey(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size()) return std::nullopt;
        switch (text[i]) {
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case '#': out += '#'; break;
            default: return std::nullopt;
        }
    }
    return out;
}

std::optional<std::pair<std::string, int>> ParseLine(std::string_view line) {
    // A key may itself contain '=', which EscapeKey leaves alone, while a number cannot. The line
    // "a=b=3" therefore splits at the last one, into key "a=b" and value 3.
    const size_t equals = line.rfind('=');
    if (equals == std::string_view::npos) return std::nullopt;
    const std::string_view number = line.substr(equals + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12x". A
    // number outside the range of int, a leading space and a leading '+' are refused as well.
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) return std::nullopt;
    auto key = UnescapeKey(line.substr(0, equals));
    if (!key) return std::nullopt;
    return std::make_pair(std::move(*key), value);
}

std::filesystem::path CurrentDirectory(const Store& store) {
    return store.directoryOverride ? *store.directoryOverride : Preferences::DefaultDirectory();
}

void LoadIfNeeded(Store& store) {
    if (store.loaded) return;
    // Set before reading, because the warnings below may reach a sink that reads preferences: that
    // nested call must return at once rather than load again. It also means a failed read is not
    // retried on each call.
    store.loaded = true;
    store.values.clear();
    const std::filesystem::path directory = CurrentDirectory(store);
    if (directory.empty()) return;
    const std::filesystem::path file = directory / Preferences::FileName;
    std::error_code error;
    // An error while checking also gives false here, so it counts as a missing file and no warning
    // is logged.
    if (!std::filesystem::exists(file, error)) return;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("Preferences: could not read " + file.string() + "; starting empty.");
        return;
    }
    int skipped = 0;
    std::string line;
    while (std::getline(in, line)) {
        // Accepts files with CRLF line ends, where getline leaves the '\r' that would make the
        // number invalid.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (auto entry = ParseLine(line)) {
            // When a key occurs twice, the later line wins.
            store.values.insert_or_assign(std::move(entry->first), entry->second);
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        Log::Warning("Preferences: skipped " + std::to_string(skipped) + " unreadable line(s) in " + file.string() +
                     ".");
    }
}

// write may accept only part of the data, so the loop drops what was taken and goes on with the
// rest. A call interrupted by a signal is repeated; another error ends the loop with errno still
// set for the caller.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Writes text to a temporary file beside target, flushes it to disk and renames it over target.
// Returns an error description, empty on success.
std::string WriteAtomically(const std::filesystem::path& target, const std::string& text) {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    if (error) return "cannot create " + target.parent_path().string() + ": " + error.message();

    std::filesystem::path temporary = target;
    // The temporary file sits in the target's own folder because rename cannot cross file systems.
    // The process id keeps two processes that save at once from writing into the same temporary
    // file.
    temporary += ".tmp." + std::to_string(::getpid());
    // Readable and writable by the owner only; a leftover file of the same name is emptied first.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return "cannot create " + temporary.string() + ": " + std::strerror(errno);
    // The data must be on disk before the rename, or a power loss could leave the final name on an
    // incomplete file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    // close may overwrite errno, so the reason for a failed write is kept first.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return "cannot write " + temporary.string() + ": " + std::strerror(written ? errno : writeErrno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Kept before unlink, which may set errno itself.
        const int renameErrno = errno;
        ::unlink(temporary.c_str());
        return "cannot replace " + target.string() + ": " + std::strerror(renameErrno);
    }
    return {};
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadIfNeeded(store);
    const auto found = store.values.find(key);
    // The default is only returned, not stored, so HasKey stays false for a missing key.
    return found == store.values.end() ? defaultValue : found->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadIfNeeded(store);
    const auto found = store.values.find(key);
    // Setting the value a key already has does not mark the store dirty, so the next Save need not
    // rewrite the file.
    if (found != store.values.end() && found->second == value) return;
    store.values.insert_or_assign(std::string(key), value);
    store.dirty = true;
}

bool Preferences::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadIfNeeded(store);
    return store.values.find(key) != store.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    LoadIfNeeded(store);
    const auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    store.dirty = true;
}

void Preferences::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Loads even though everything is to be removed: only then is it known whether the file holds
    // entries that a Save must clear.
    LoadIfNeeded(store);
    if (store.values.empty()) return;
    store.values.clear();
    store.dirty = true;
}

bool Preferences::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Changes load the store first, so a clean store has nothing to write, whether or not the file
    // was ever read.
    if (!store.dirty) return true;
    const std::filesystem::path directory = CurrentDirectory(store);
    if (directory.empty()) {
        Log::Warning("Preferences: no configuration directory is known; preferences were not saved.");
        return false;
    }
    std::ostringstream text;
    text << Header << '\n';
    // The file is rebuilt from the map alone, so comment lines and lines skipped while loading are
    // not carried over.
    for (const auto& [key, value] : store.values) text << EscapeKey(key) << '=' << value << '\n';
    const std::string problem = WriteAtomically(directory / FileName, text.str());
    if (!problem.empty()) {
        Log::Warning("Preferences: " + problem + "; preferences were not saved.");
        return false;
    }
    // Reached only after the rename succeeded; the failures above leave the flag set.
    store.dirty = false;
    return true;
}

std::filesystem::path Preferences::FilePath() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    const std::filesystem::path directory = CurrentDirectory(store);
    return directory.empty() ? directory : directory / FileName;
}

std::filesystem::path Preferences::DefaultDirectory() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / AppFolder;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        // Without a usable HOME, the home folder comes from the user database entry of the real
        // user id.
        const passwd* entry = ::getpwuid(::getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    // An empty path means no directory is known: loading then starts empty, and saving changes
    // fails with a warning.
    if (home == nullptr || home[0] == '\0') return {};
    return std::filesystem::path(home) / ".config" / AppFolder;
}

void Preferences::UseDirectoryForTesting(const std::filesystem::path& directory) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // An empty path still counts as an override. It acts as if no directory were known and does
    // not fall back to the default.
    store.directoryOverride = directory;
    store.loaded = false;
    store.dirty = false;
    store.values.clear();
}

void Preferences::ResetForTesting() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.directoryOverride.reset();
    store.loaded = false;
    store.dirty = false;
    store.values.clear();
}

}  // namespace Engine
