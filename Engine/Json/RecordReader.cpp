#include "Engine/Json/RecordReader.h"

#include <algorithm>

namespace Engine::Json {

namespace {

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

const char* KindName(Scalar::Kind kind) {
    switch (kind) {
        case Scalar::Kind::Null: return "null";
        case Scalar::Kind::Boolean: return "a boolean";
        case Scalar::Kind::String: return "a string";
        default: return "a number";
    }
}

}  // namespace

bool RecordReader::Parse(std::string_view text) {
    text_ = text;
    frames_.clear();
    skipDepth_ = 0;
    error_.clear();
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), this)) return false;
    // The parser takes a NUL byte for the end of the text; JSON has none outside strings (where a
    // raw one is refused), so one here means there is text after the value.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        error_ = "Malformed JSON: unexpected character at " + Place(text, nul) + ".";
        return false;
    }
    return true;
}

bool RecordReader::Value(const Scalar& value) {
    if (skipDepth_ > 0) return true;
    if (frames_.empty()) {
        // A scalar outside any container is the whole text, so only its kind is noted.
        rootKind_ = KindName(value.kind);
    } else {
        frames_.back().scalar(frames_.back(), value);
    }
    return true;
}

bool RecordReader::Begin(bool object) {
    if (skipDepth_ > 0) {
        // Nested brackets must be counted to find the matching end: skipping [[1],2] takes the
        // depth through 1, 2, 1 and 0.
        ++skipDepth_;
        return true;
    }
    Frame& container = frames_.empty() ? root_ : frames_.back();
    if (frames_.empty()) rootKind_ = object ? nullptr : "an array";
    // A refused value sets the depth to 1 for the bracket just opened. An accepted one must have
    // pushed one frame, because End pops one.
    if (!container.begin(container, *this, object)) skipDepth_ = 1;
    return true;
}

bool RecordReader::End() {
    if (skipDepth_ > 0) {
        --skipDepth_;
    } else {
        frames_.pop_back();
    }
    return true;
}

bool RecordReader::null() { return Value(Scalar{}); }

bool RecordReader::boolean(bool value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Boolean;
    scalar.boolean = value;
    return Value(scalar);
}

bool RecordReader::number_integer(std::int64_t value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Integer;
    scalar.integer = value;
    return Value(scalar);
}

bool RecordReader::number_unsigned(std::uint64_t value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Unsigned;
    scalar.unsignedInteger = value;
    return Value(scalar);
}

bool RecordReader::number_float(double value, const std::string&) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::Float;
    scalar.floating = value;
    return Value(scalar);
}

bool RecordReader::string(std::string& value) {
    Scalar scalar;
    scalar.kind = Scalar::Kind::String;
    // Only a pointer to the parser's string is passed on, so whoever wants the text must take it
    // before Value returns.
    scalar.string = &value;
    return Value(scalar);
}

// JSON text has no binary values; this only completes the interface.
bool RecordReader::binary(nlohmann::json::binary_t&) { return true; }

bool RecordReader::start_object(std::size_t) { return Begin(true); }

bool RecordReader::key(std::string& name) {
    // Outside a skipped value, the object being read has its own frame on top, so the stack is not
    // empty here.
    if (skipDepth_ == 0) frames_.back().key(frames_.back(), name);
    return true;
}

bool RecordReader::end_object() { return End(); }

bool RecordReader::start_array(std::size_t) { return Begin(false); }

bool RecordReader::end_array() { return End(); }

bool RecordReader::parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    if (const auto* syntax = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
        // `byte` counts from 1 and lies one past the end when the text stopped short.
        const std::size_t offset = syntax->byte > 0 ? syntax->byte - 1 : 0;
        // For the four bytes [1,2 the parser stops at byte 5, giving offset 4, which equals the
        // size and so reads as the end of the text.
        error_ = offset >= text_.size() ? "Malformed JSON: unexpected end of text at " + Place(text_, offset) + "."
                                        : "Malformed JSON: unexpected character at " + Place(text_, offset) + ".";
    } else if (dynamic_cast<const nlohmann::json::out_of_range*>(&error) != nullptr) {
        error_ = "Malformed JSON: a number is out of range.";
    } else {
        error_ = "Malformed JSON.";
    }
    // Returning false stops the parser and makes Parse return false, with the reason left in
    // error_.
    return false;
}

}  // namespace Engine::Json
