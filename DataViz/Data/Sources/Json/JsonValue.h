#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace DataViz::Data::Sources {

// A read-only JSON tree for documents whose members vary in presence, kind and key. Malformed text
// is reported as a short fixed sentence, never as a partial tree. Numbers keep their text as
// written and are converted only on request.
//
// A tree lives in its Document: compact nodes in a few large blocks, and texts that point into
// the parsed JSON text itself wherever they need no decoding. A document therefore borrows that
// text, which must outlive it.
class JsonValue {
public:
    enum class Kind : std::int32_t { Null = 0, Boolean = 1, Number = 2, String = 3, Array = 4, Object = 5 };

    // One member of an object; a repeated name gives a second entry.
    struct Entry;
    // Owns a parsed tree.
    class Document;

    // Nesting beyond this many arrays and objects is refused, so no input can exhaust the stack.
    static constexpr int MaxDepth = 512;
    // Texts of this size and larger are refused: sizes in nodes count in 29 bits. So is a member
    // name that reaches it once decoded (a malformed byte decodes to the three of U+FFFD).
    static constexpr std::size_t MaxTextBytes = std::size_t{1} << 29;

    // A Null node.
    JsonValue() = default;

    // True: `document` holds the tree and `error` is empty. False: `document` is empty and `error`
    // holds the reason. The input is UTF-8; malformed sequences read as U+FFFD.
    static bool TryParse(std::string_view json, std::optional<Document>& document, std::string& error);
    // A document would outlive a temporary text.
    static bool TryParse(std::string&& json, std::optional<Document>& document, std::string& error) = delete;

    Kind Type() const { return static_cast<Kind>(tag_ & KindMask); }
    // Number: the text exactly as written. String: the decoded text. Absent for other kinds.
    std::optional<std::string_view> Text() const {
        if (Type() != Kind::Number && Type() != Kind::String) return std::nullopt;
        return std::string_view(static_cast<const char*>(data_), size_);
    }
    // The elements of an Array in document order; none for other kinds.
    std::span<const JsonValue> Items() const {
        if (Type() != Kind::Array) return {};
        return {static_cast<const JsonValue*>(data_), size_};
    }
    // The members of an Object in document order; none for other kinds.
    std::span<const Entry> Members() const;

    // The value of the first member named exactly `name`; null unless this is an object.
    const JsonValue* Get(std::string_view name) const;
    // Get(name)'s text when that member is a String node.
    std::optional<std::string_view> GetString(std::string_view name) const;
    // A Number, or a String holding a number in the invariant culture, that stays finite as a
    // float. `value` is 0 whenever the answer is false.
    bool TryGetNumber(float& value) const;

private:
    class Parser;

    static constexpr std::uint32_t KindMask = 7;
    static constexpr int NameShift = 3;

    // The characters of a Number or String, the first element of an Array, the first entry of an
    // Object; `size_` counts them.
    const void* data_ = nullptr;
    std::uint32_t size_ = 0;
    // The kind in the low bits. The value of a member keeps the length of its member's name above
    // them, which keeps an entry at 24 bytes.
    std::uint32_t tag_ = static_cast<std::uint32_t>(Kind::Null);
};

struct JsonValue::Entry {
    std::string_view Name() const { return {name, value.tag_ >> NameShift}; }
    const JsonValue& Value() const { return value; }

private:
    friend class JsonValue;
    const char* name;
    JsonValue value;
};

inline std::span<const JsonValue::Entry> JsonValue::Members() const {
    if (Type() != Kind::Object) return {};
    return {static_cast<const Entry*>(data_), size_};
}

class JsonValue::Document {
public:
    Document(Document&&) noexcept = default;
    Document& operator=(Document&&) noexcept = default;

    const JsonValue& Root() const { return root_; }

private:
    friend class JsonValue;
    Document() = default;

    // The nodes and decoded texts; nothing in them needs destroying.
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    JsonValue root_;
};

}  // namespace DataViz::Data::Sources
