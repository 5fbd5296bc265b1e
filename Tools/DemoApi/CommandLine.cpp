/*
 * Turns the argument list into options or an error text, and builds the help text. Parsing walks
 * the arguments once, splits off a value given after '=', checks the flag's name, fetches a
 * missing value from the next argument and stores it. It stops at the first error. The environment
 * is asked for a password only after a clean pass in which no password flag was given.
 */
#include "Tools/DemoApi/CommandLine.h"

#include <charconv>
#include <climits>
#include <fstream>
#include <iterator>

namespace Tools::DemoApi {

namespace {

// Accepts only text that is a number from end to end: "80x" stops before the x, and "+80", " 80"
// or an empty text fail at once. A number too large for int is reported by from_chars as an error.
// value changes only on success, so a refused flag leaves the default in place.
bool ParseInt(const std::string& text, int low, int high, int& value) {
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

// The file's text without the line break that ends it; none when it cannot be read.
std::optional<std::string> ReadPasswordFile(const std::string& path) {
    // Binary mode keeps the bytes as they are, so a Windows line break is still two characters
    // below.
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return std::nullopt;
    // The line feed must go first: "abc\r\n" becomes "abc\r" and then "abc". A file that holds
    // only a line break gives an empty text, which Parse refuses.
    if (text.ends_with('\n')) text.pop_back();
    if (text.ends_with('\r')) text.pop_back();
    return text;
}

}  // namespace

std::string CommandLine::Usage() {
    // The defaults are read from a fresh options object, so the help text follows when they
    // change.
    const DemoApiOptions defaults;
    return "Usage: dataviz-demo-api [options]\n"
           "Serves the DataViz web API over synthetic data until interrupted (Ctrl+C or SIGTERM).\n"
           "\n"
           "  --host ADDRESS       address to listen on (default " + defaults.host + ")\n"
           "  --port N             port to listen on, 0 for any free one (default " + std::to_string(defaults.port) + ")\n"
           "  --user NAME          user name accepted by the sign-in (default " + defaults.user + ")\n"
           "  --password-file PATH password accepted by the sign-in: the file's first line\n"
           "  --password TEXT      the same on the command line, where other users can see it\n"
           "                       (without either: $" + PasswordVariable + ", else " + defaults.password + ")\n"
           "  --token-seconds N    lifetime of an access token in seconds (default " +
           std::to_string(defaults.tokenSeconds) + ")\n"
           "  --quiet              do not log requests\n"
           "  --help               show this text\n"
           "\n"
           "Flags take their value as the next argument or after '=' (--port=9000).\n";
}

// On an error the result keeps whatever was stored before it, so error must be looked at before
// options are used.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments, const Environment& environment) {
    CommandLine line;
    bool passwordGiven = false;
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        std::string flag = arguments[i];
        std::string value;
        bool hasValue = false;
        // Splits at the first '=' only, so "--password=a=b" gives the value "a=b".
        if (std::size_t equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            hasValue = true;
        }
        if (flag == "--help" || flag == "-h") {
            line.help = true;
            // Parsing goes on after a help flag, so help and an error can both be set.
            continue;
        }
        if (flag == "--quiet") {
            line.quiet = true;
            continue;
        }
        // Names are checked before a value is fetched, so an unknown last argument is reported as
        // unknown and not as lacking a value.
        if (flag != "--host" && flag != "--port" && flag != "--user" && flag != "--password" &&
            flag != "--password-file" && flag != "--token-seconds") {
            line.error = "Unknown option '" + flag + "'.";
            break;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                line.error = "Option " + flag + " needs a value.";
                break;
            }
            // The next argument is taken as it stands, even if it looks like a flag: "--user
            // --quiet" sets the user to "--quiet". Moving i on keeps the value from being parsed
            // as a flag itself.
            value = arguments[++i];
        }
        // The password's value is never repeated in an error.
        if (flag == "--host") {
            if (value.empty()) line.error = "Option --host needs an address.";
            line.options.host = value;
        } else if (flag == "--port") {
            if (!ParseInt(value, 0, 65535, line.options.port)) line.error = "Option --port needs a number from 0 to 65535.";
        } else if (flag == "--user") {
            if (value.empty()) line.error = "Option --user needs a name.";
            line.options.user = value;
        } else if (flag == "--password" || flag == "--password-file") {
            const bool fromFile = flag == "--password-file";
            // From here an unreadable file is no value and an empty file an empty text, which get
            // different messages.
            std::optional<std::string> password = fromFile ? ReadPasswordFile(value) : value;
            // A second password is refused even when it equals the first, so no order of
            // precedence between the two flags is needed.
            if (passwordGiven) {
                line.error = "Give the password once, with --password or --password-file.";
            } else if (!password) {
                line.error = "Cannot read the password file '" + value + "'.";
            } else if (password->empty()) {
                line.error = fromFile ? "The password file '" + value + "' holds no password."
                                      : "Option --password needs a value.";
            } else {
                line.options.password = std::move(*password);
                line.passwordOnCommandLine = !fromFile;
            }
            passwordGiven = true;
        } else if (!ParseInt(value, 0, INT_MAX, line.options.tokenSeconds)) {
            // The name check above leaves --token-seconds as the only flag that gets this far.
            line.error = "Option --token-seconds needs a whole number of seconds, 0 or more.";
        }
    }
    // Calling an empty std::function throws, so a caller may pass none and the lookup is skipped.
    if (line.error.empty() && !passwordGiven && environment) {
        if (std::optional<std::string> password = environment(PasswordVariable)) {
            // A variable that is set but empty is an error. Falling through would quietly leave
            // the default password in force.
            if (password->empty()) {
                line.error = std::string("The environment variable ") + PasswordVariable + " is empty.";
            } else {
                line.options.password = std::move(*password);
            }
        }
    }
    return line;
}

}  // namespace Tools::DemoApi
