#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace DataViz::Data::Sources {

// A read-only JSON tree for documents whose members vary in presence, kind and key. Malformed text
// is reported as a short fixed sentence, never as a partial tree. Numbers keep their text as
// written and are converted only on request.
class JsonValue {
public:
    enum class Kind : std::int32_t { Null = 0, Boolean = 1, Number = 2, String = 3, Array = 4, Object = 5 };

    // One member of an object; a repeated name gives a second entry.
    struct Entry;

    // Nesting beyond this many arrays and objects is refused, so no input can exhaust the stack.
    static constexpr int MaxDepth = 512;

    // A Null node.
    JsonValue() noexcept = default;
    JsonValue(JsonValue&&) noexcept = default;
    JsonValue& operator=(JsonValue&&) noexcept = default;
    JsonValue(const JsonValue&) = delete;
    JsonValue& operator=(const JsonValue&) = delete;
    ~JsonValue() = default;

    // True: `value` holds the root and `error` is empty. False: `value` is empty and `error` holds
    // the reason. The input is UTF-8; malformed sequences read as U+FFFD.
    static bool TryParse(std::string_view json, std::optional<JsonValue>& value, std::string& error);

    Kind Type() const { return type_; }
    // Number: the text exactly as written. String: the decoded text. Null for other kinds.
    const std::string* Text() const { return std::get_if<std::string>(&data_); }
    // Array only: the elements in document order.
    const std::vector<JsonValue>* Items() const { return std::get_if<std::vector<JsonValue>>(&data_); }
    // Object only: the members in document order.
    const std::vector<Entry>* Members() const { return std::get_if<std::vector<Entry>>(&data_); }

    // The value of the first member named exactly `name`; null unless this is an object.
    const JsonValue* Get(std::string_view name) const;
    // Get(name)'s text when that member is a String node.
    const std::string* GetString(std::string_view name) const;
    // A Number, or a String holding a number in the invariant culture, that stays finite as a
    // float. `value` is 0 whenever the answer is false.
    bool TryGetNumber(float& value) const;

private:
    class Parser;

    Kind type_ = Kind::Null;
    std::variant<std::monostate, std::string, std::vector<JsonValue>, std::vector<Entry>> data_;
};

struct JsonValue::Entry {
    std::string name;
    JsonValue value;
};

}  // namespace DataViz::Data::Sources
