/*
 * Holds the mapper's parts that need no record type: the blank-text check and the final dump.
 */
#include "Engine/Json/JsonMapper.h"

#include <algorithm>

namespace Engine::Json {

bool JsonMapper::IsJsonWhiteSpace(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

std::string JsonMapper::Dump(const nlohmann::ordered_json& value) {
    // An indent of -1 gives one compact line; replace keeps invalid UTF-8 from throwing.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine::Json
