#pragma once

#include <string>
#include <string_view>

#include "Engine/Json/FieldList.h"
#include "Engine/Json/ReadResult.h"

namespace Engine::Json {

// Reads and writes records that declare their fields (see FieldList).
//
// Reading, in one streaming pass that builds no tree (RecordReader): members match fields by exact
// name; a field without a member, with a null member or with a member of another kind keeps its
// default (an optional stays absent, a list stays as it
// was, so an object where a list is expected leaves the list empty; in a list, elements of another
// kind are left out, or kept as absent in a list of optionals); other members are ignored; of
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
        // Empty text and JSON white space read as null.
        if (IsJsonWhiteSpace(text)) {
            result.ok = true;
            return result;
        }
        RecordReader reader;
        if (!reader.Read(text, result.value)) {
            result.value = T{};
            result.error = reader.Error();
            return result;
        }
        const char* rootKind = reader.RootKind();
        result.ok = rootKind == nullptr || std::string_view(rootKind) == "null";
        result.hasRecord = rootKind == nullptr;
        if (!result.ok) result.error = std::string("Expected a JSON object, found ") + rootKind + ".";
        return result;
    }

    template <JsonRecord T>
    static std::string Write(const T& record) {
        return Dump(ValueCodec<T>::Write(record));
    }

private:
    static bool IsJsonWhiteSpace(std::string_view text);
    static std::string Dump(const nlohmann::ordered_json& value);
};

}  // namespace Engine::Json
