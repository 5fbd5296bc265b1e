#pragma once

#include <string>
#include <string_view>

#include "Engine/Json/FieldList.h"
#include "Engine/Json/ReadResult.h"

namespace Engine::Json {

// Reads and writes records that declare their fields (see FieldList).
//
// Reading: members match fields by exact name; a field without a member, with a null member or
// with a member of another kind keeps its default (an optional stays absent, a list stays as it
// was, so an object where a list is expected leaves the list empty); other members are ignored; of
// two members with the same name the last one counts. Integers take whole numbers within 32 bits
// (3.0 and 1e2 are whole; 3.5 and 2147483648 are another kind). A float takes any number within
// its range.
//
// Writing: one compact object, fields in declaration order, absent optionals left out, strings
// escaped (quotes, backslashes, control characters) with other characters kept as UTF-8; bytes
// that are not UTF-8 become U+FFFD; non-finite numbers are written as null.
class JsonMapper {
public:
    template <JsonRecord T>
    static ReadResult<T> Read(std::string_view text) {
        ReadResult<T> result;
        nlohmann::json root;
        if (!Parse(text, root, result.error)) return result;
        result.ok = true;
        if (root.is_null()) return result;
        result.hasRecord = ValueCodec<T>::Read(root, result.value);
        if (!result.hasRecord) {
            result.ok = false;
            result.error = std::string("Expected a JSON object, found ") + KindName(root) + ".";
        }
        return result;
    }

    template <JsonRecord T>
    static std::string Write(const T& record) {
        return Dump(ValueCodec<T>::Write(record));
    }

private:
    // Empty text and JSON white space parse as null.
    static bool Parse(std::string_view text, nlohmann::json& root, std::string& error);
    static std::string Dump(const nlohmann::ordered_json& value);
    static const char* KindName(const nlohmann::json& value);
};

}  // namespace Engine::Json
