#include "Engine/Json/JsonMapper.h"

#include <algorithm>
#include <cstddef>

namespace Engine::Json {

namespace {

bool IsJsonWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Line and column (both from 1, the column in bytes) of a byte offset. Replies may carry tokens,
// so an error names a place in the text, never its content.
std::string Place(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const auto before = text.substr(0, offset);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lastBreak = before.rfind('\n');
    const auto column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

bool JsonMapper::Parse(std::string_view text, nlohmann::json& root, std::string& error) {
    if (std::all_of(text.begin(), text.end(), IsJsonWhiteSpace)) {
        root = nullptr;
        return true;
    }
    try {
        root = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // `byte` counts from 1 and lies one past the end when the text stopped short.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        error = offset >= text.size() ? "Malformed JSON: unexpected end of text at " + Place(text, offset) + "."
                                      : "Malformed JSON: unexpected character at " + Place(text, offset) + ".";
    } catch (const nlohmann::json::out_of_range&) {
        error = "Malformed JSON: a number is out of range.";
    } catch (const nlohmann::json::exception&) {
        error = "Malformed JSON.";
    }
    return false;
}

std::string JsonMapper::Dump(const nlohmann::ordered_json& value) {
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

const char* JsonMapper::KindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float: return "a number";
        default: return "another kind of value";
    }
}

}  // namespace Engine::Json
