#include "Tools/DemoApi/CommandLine.h"

#include <charconv>
#include <climits>

namespace Tools::DemoApi {

namespace {

bool ParseInt(const std::string& text, int low, int high, int& value) {
    int parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc{} || end != text.data() + text.size() || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

}  // namespace

std::string CommandLine::Usage() {
    const DemoApiOptions defaults;
    return "Usage: dataviz-demo-api [options]\n"
           "Serves the DataViz web API over synthetic data until interrupted (Ctrl+C or SIGTERM).\n"
           "\n"
           "  --host ADDRESS       address to listen on (default " + defaults.host + ")\n"
           "  --port N             port to listen on, 0 for any free one (default " + std::to_string(defaults.port) + ")\n"
           "  --user NAME          user name accepted by the sign-in (default " + defaults.user + ")\n"
           "  --password TEXT      password accepted by the sign-in (default " + defaults.password + ")\n"
           "  --token-seconds N    lifetime of an access token in seconds (default " +
           std::to_string(defaults.tokenSeconds) + ")\n"
           "  --quiet              do not log requests\n"
           "  --help               show this text\n"
           "\n"
           "Flags take their value as the next argument or after '=' (--port=9000).\n";
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
        std::string flag = arguments[i];
        std::string value;
        bool hasValue = false;
        if (std::size_t equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
            value = flag.substr(equals + 1);
            flag = flag.substr(0, equals);
            hasValue = true;
        }
        if (flag == "--help" || flag == "-h") {
            line.help = true;
            continue;
        }
        if (flag == "--quiet") {
            line.quiet = true;
            continue;
        }
        if (flag != "--host" && flag != "--port" && flag != "--user" && flag != "--password" &&
            flag != "--token-seconds") {
            line.error = "Unknown option '" + flag + "'.";
            break;
        }
        if (!hasValue) {
            if (i + 1 >= arguments.size()) {
                line.error = "Option " + flag + " needs a value.";
                break;
            }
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
        } else if (flag == "--password") {
            if (value.empty()) line.error = "Option --password needs a value.";
            line.options.password = value;
        } else if (!ParseInt(value, 0, INT_MAX, line.options.tokenSeconds)) {
            line.error = "Option --token-seconds needs a whole number of seconds, 0 or more.";
        }
    }
    return line;
}

}  // namespace Tools::DemoApi
