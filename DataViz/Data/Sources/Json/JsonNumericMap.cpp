#include "DataViz/Data/Sources/Json/JsonNumericMap.h"

#include <cmath>
#include <limits>

#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace {

constexpr auto None = std::string_view::npos;

std::size_t SkipWhiteSpace(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        std::size_t next = at;
        if (!Engine::Text::IsWhiteSpace(Engine::Text::NextCodePoint(text, next))) break;
        at = next;
    }
    return at;
}

// Digits (any decimal digit of the Basic Multilingual Plane, which then fails to convert), points
// and minus signs: an exponent or a plus sign ends the number.
std::size_t NumberRunEnd(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        std::size_t next = at;
        const char32_t c = Engine::Text::NextCodePoint(text, next);
        if (c != U'.' && c != U'-' && !(c <= 0xFFFF && Engine::Text::IsDigit(c))) break;
        at = next;
    }
    return at;
}

// The opening brace of the first member named `quotedName`, or None. The first occurrence of the
// quoted name decides: when it is not followed by a colon and an object (a string value, an array,
// null), there is no object to read.
std::size_t ObjectValueStart(std::string_view json, std::string_view quotedName) {
    const auto found = json.find(quotedName);
    if (found == None) return None;
    const auto colon = SkipWhiteSpace(json, found + quotedName.size());
    if (colon >= json.size() || json[colon] != ':') return None;
    const auto brace = SkipWhiteSpace(json, colon + 1);
    if (brace >= json.size() || json[brace] != '{') return None;
    return brace;
}

}  // namespace

std::vector<JsonNumericMap::Entry> JsonNumericMap::ParseObject(std::string_view json, std::string_view propertyName) {
    std::vector<Entry> entries;
    if (json.empty() || propertyName.empty()) return entries;

    const std::string quotedName = "\"" + std::string(propertyName) + "\"";
    const auto open = ObjectValueStart(json, quotedName);
    if (open == None) return entries;
    const auto close = MatchingBrace(json, static_cast<std::ptrdiff_t>(open));
    if (close <= static_cast<std::ptrdiff_t>(open)) return entries;
    const auto body = json.substr(open + 1, static_cast<std::size_t>(close) - open - 1);

    // The server sends only numbers here, so names and values are paired by position alone.
    std::size_t at = 0;
    while (at < body.size()) {
        const auto nameStart = body.find('"', at);
        if (nameStart == None) break;
        const auto nameEnd = body.find('"', nameStart + 1);
        if (nameEnd == None) break;
        const auto colon = body.find(':', nameEnd + 1);
        if (colon == None) break;
        const auto runStart = SkipWhiteSpace(body, colon + 1);
        const auto runEnd = NumberRunEnd(body, runStart);

        const auto number = Engine::Culture::Invariant().ParseNumber(body.substr(runStart, runEnd - runStart));
        if (number && std::isfinite(*number) && std::fabs(*number) <= std::numeric_limits<float>::max()) {
            entries.push_back({std::string(body.substr(nameStart + 1, nameEnd - nameStart - 1)),
                               static_cast<float>(*number)});
        }
        at = runEnd + 1;
    }
    return entries;
}

std::ptrdiff_t JsonNumericMap::MatchingBrace(std::string_view json, std::ptrdiff_t open) {
    if (open < 0) return -1;
    std::ptrdiff_t depth = 0;
    for (auto i = static_cast<std::size_t>(open); i < json.size(); ++i) {
        if (json[i] == '{') {
            ++depth;
        } else if (json[i] == '}' && --depth == 0) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

}  // namespace DataViz::Data::Sources
