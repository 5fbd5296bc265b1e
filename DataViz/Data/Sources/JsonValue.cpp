#include "DataViz/Data/Sources/JsonValue.h"

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>

#include <unicode/utf8.h>

#include "Engine/Text/Culture.h"
#include "Engine/Text/Text.h"

namespace DataViz::Data::Sources {

namespace {

constexpr const char* EmptyText = "JSON was empty.";
constexpr const char* TrailingText = "Unexpected trailing JSON.";
constexpr const char* UnexpectedEndText = "Unexpected end of JSON.";
constexpr const char* PropertyNameText = "Expected a JSON property name.";
constexpr const char* ColonText = "Expected ':' after a JSON property name.";
constexpr const char* ObjectSeparatorText = "Expected ',' or '}' in a JSON object.";
constexpr const char* ArraySeparatorText = "Expected ',' or ']' in a JSON array.";
constexpr const char* LiteralText = "Invalid JSON literal.";
constexpr const char* NumberText = "Invalid JSON number.";
constexpr const char* StringExpectedText = "Expected a JSON string.";
constexpr const char* UnfinishedStringText = "Unfinished JSON string.";
constexpr const char* UnfinishedEscapeText = "Unfinished escape in a JSON string.";
constexpr const char* InvalidEscapeText = "Invalid escape in a JSON string.";
constexpr const char* UnfinishedUnicodeText = "Unfinished unicode escape in a JSON string.";
constexpr const char* InvalidUnicodeText = "Invalid unicode escape in a JSON string.";
constexpr const char* TooDeepText = "JSON nesting is too deep.";

constexpr char32_t Replacement = 0xFFFD;

// Bytes that end a plain run inside a string: the quote, the backslash and every non-ASCII byte
// (which must be checked as UTF-8).
constexpr std::array<bool, 256> StringStops = [] {
    std::array<bool, 256> stops{};
    stops['"'] = true;
    stops['\\'] = true;
    for (int c = 0x80; c < 256; ++c) stops[static_cast<std::size_t>(c)] = true;
    return stops;
}();

constexpr std::array<std::int8_t, 256> HexValues = [] {
    std::array<std::int8_t, 256> values{};
    values.fill(-1);
    for (int c = 0; c < 10; ++c) values[static_cast<std::size_t>('0' + c)] = static_cast<std::int8_t>(c);
    for (int c = 0; c < 6; ++c) {
        values[static_cast<std::size_t>('a' + c)] = static_cast<std::int8_t>(10 + c);
        values[static_cast<std::size_t>('A' + c)] = static_cast<std::int8_t>(10 + c);
    }
    return values;
}();

inline unsigned char ByteAt(const char* p) { return static_cast<unsigned char>(*p); }

// Decodes one UTF-8 sequence at `p`; `length` is how many bytes it takes. Negative for a
// malformed sequence (which then stands for one U+FFFD).
inline std::int32_t DecodeAt(const char* p, const char* end, std::size_t& length) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
    const auto available = static_cast<std::int32_t>(end - p < 4 ? end - p : 4);
    std::int32_t index = 0;
    UChar32 c = 0;
    U8_NEXT(bytes, index, available, c);
    length = static_cast<std::size_t>(index);
    return c;
}

}  // namespace

// One forward pass over the bytes. Children are gathered on shared scratch stacks and moved into
// an exactly sized list when their container closes.
class JsonValue::Parser {
public:
    Parser(const char* begin, const char* end) : p_(begin), begin_(begin), end_(end) {}

    const char* Error() const { return error_; }
    bool End() const { return p_ >= end_; }
    bool AtStart() const { return p_ == begin_; }

    void SkipByteOrderMark() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    }

    void SkipWhitespace() {
        while (p_ < end_) {
            const unsigned char c = ByteAt(p_);
            if (c == ' ' || (c >= '\t' && c <= '\r')) {
                ++p_;
                continue;
            }
            if (c < 0x80) return;
            std::size_t length = 0;
            const std::int32_t cp = DecodeAt(p_, end_, length);
            if (cp < 0 || !Engine::Text::IsWhiteSpace(static_cast<char32_t>(cp))) return;
            p_ += length;
        }
    }

    bool ParseValue(JsonValue& out) {
        SkipWhitespace();
        if (End()) return Fail(UnexpectedEndText);
        switch (*p_) {
            case '"':
                out.type_ = Kind::String;
                return ReadString(out.data_.emplace<std::string>());
            case '[':
                return ParseArray(out);
            case '{':
                return ParseObject(out);
            case 't':
                return ParseLiteral("true", Kind::Boolean, out);
            case 'f':
                return ParseLiteral("false", Kind::Boolean, out);
            case 'n':
                return ParseLiteral("null", Kind::Null, out);
            default:
                return ParseNumber(out);
        }
    }

private:
    bool Fail(const char* text) {
        error_ = text;
        return false;
    }

    bool Consume(char expected) {
        if (p_ < end_ && *p_ == expected) {
            ++p_;
            return true;
        }
        return false;
    }

    bool Enter() { return ++depth_ <= MaxDepth || Fail(TooDeepText); }

    // The shared frame of arrays and objects: the opening character at p_, elements separated by
    // commas and gathered on `stack`, the closing character.
    template <typename T, typename ParseElement>
    bool ParseContainer(JsonValue& out, Kind kind, std::vector<T>& stack, char close, const char* separatorError,
                        ParseElement parseElement) {
        ++p_;
        if (!Enter()) return false;
        const std::size_t mark = stack.size();
        SkipWhitespace();
        if (!Consume(close)) {
            for (;;) {
                if (!parseElement()) return false;
                SkipWhitespace();
                if (Consume(close)) break;
                if (!Consume(',')) return Fail(separatorError);
            }
        }
        --depth_;
        const auto first = stack.begin() + static_cast<std::ptrdiff_t>(mark);
        out.type_ = kind;
        out.data_.template emplace<std::vector<T>>(std::make_move_iterator(first), std::make_move_iterator(stack.end()));
        stack.erase(first, stack.end());
        return true;
    }

    bool ParseObject(JsonValue& out) {
        return ParseContainer(out, Kind::Object, members_, '}', ObjectSeparatorText, [&] {
            SkipWhitespace();
            if (End() || *p_ != '"') return Fail(PropertyNameText);
            Entry entry;
            if (!ReadString(entry.name)) return false;
            SkipWhitespace();
            if (!Consume(':')) return Fail(ColonText);
            if (!ParseValue(entry.value)) return false;
            members_.push_back(std::move(entry));
            return true;
        });
    }

    bool ParseArray(JsonValue& out) {
        return ParseContainer(out, Kind::Array, items_, ']', ArraySeparatorText, [&] {
            JsonValue item;
            if (!ParseValue(item)) return false;
            items_.push_back(std::move(item));
            return true;
        });
    }

    bool ParseLiteral(std::string_view literal, Kind kind, JsonValue& out) {
        if (static_cast<std::size_t>(end_ - p_) < literal.size() ||
            std::memcmp(p_, literal.data(), literal.size()) != 0) {
            return Fail(LiteralText);
        }
        p_ += literal.size();
        out.type_ = kind;
        return true;
    }

    // The byte length of the decimal digit at `q`, 0 when none stands there. Digits are those of
    // the Unicode decimal-digit category within one UTF-16 code unit; one beyond U+FFFF would be
    // two code units, neither of them a digit.
    std::size_t DigitAt(const char* q) const {
        if (q >= end_) return 0;
        const unsigned char c = ByteAt(q);
        if (c >= '0' && c <= '9') return 1;
        if (c < 0x80) return 0;
        std::size_t length = 0;
        const std::int32_t cp = DecodeAt(q, end_, length);
        return cp >= 0 && cp < 0x10000 && Engine::Text::IsDigit(static_cast<char32_t>(cp)) ? length : 0;
    }

    bool TakeDigitRun() {
        std::size_t length = DigitAt(p_);
        if (length == 0) return false;
        do {
            p_ += length;
        } while ((length = DigitAt(p_)) != 0);
        return true;
    }

    bool ParseNumber(JsonValue& out) {
        const char* start = p_;
        Consume('-');
        const std::size_t first = DigitAt(p_);
        if (first == 0) return Fail(NumberText);
        if (*p_ == '0') {
            ++p_;
        } else {
            TakeDigitRun();
        }
        if (Consume('.') && !TakeDigitRun()) return Fail(NumberText);
        if (Consume('e') || Consume('E')) {
            if (!Consume('+')) Consume('-');
            if (!TakeDigitRun()) return Fail(NumberText);
        }
        out.type_ = Kind::Number;
        out.data_.emplace<std::string>(start, p_);
        return true;
    }

    bool ReadString(std::string& out) {
        if (!Consume('"')) return Fail(StringExpectedText);
        const char* start = p_;
        const char* q = p_;
        // The common string has no escape and valid UTF-8: take it in one piece.
        for (;;) {
            while (q < end_ && !StringStops[ByteAt(q)]) ++q;
            if (q >= end_) return Fail(UnfinishedStringText);
            if (*q == '"') {
                out.assign(start, q);
                p_ = q + 1;
                return true;
            }
            if (*q == '\\') break;
            std::size_t length = 0;
            if (DecodeAt(q, end_, length) < 0) break;
            q += length;
        }
        // Escapes only shrink the text, so the span to the next quote is a fair first size.
        const void* quote = std::memchr(q, '"', static_cast<std::size_t>(end_ - q));
        const char* estimateEnd = quote ? static_cast<const char*>(quote) : end_;
        out.reserve(static_cast<std::size_t>(estimateEnd - start));
        out.append(start, q);
        return ReadStringRest(q, out);
    }

    bool ReadStringRest(const char* q, std::string& out) {
        // A high surrogate from an escape waits for the low half that completes it; anything
        // else turns it into U+FFFD.
        char16_t pendingHigh = 0;
        auto flushPending = [&] {
            if (pendingHigh != 0) {
                Engine::Text::AppendUtf8(out, Replacement);
                pendingHigh = 0;
            }
        };
        for (;;) {
            if (q >= end_) return Fail(UnfinishedStringText);
            const unsigned char c = ByteAt(q);
            if (!StringStops[c]) {
                const char* run = q;
                while (q < end_ && !StringStops[ByteAt(q)]) ++q;
                flushPending();
                out.append(run, q);
                continue;
            }
            if (c == '"') {
                flushPending();
                p_ = q + 1;
                return true;
            }
            if (c != '\\') {
                std::size_t length = 0;
                const std::int32_t cp = DecodeAt(q, end_, length);
                flushPending();
                if (cp >= 0) {
                    out.append(q, length);
                } else {
                    Engine::Text::AppendUtf8(out, Replacement);
                }
                q += length;
                continue;
            }
            ++q;
            if (q >= end_) return Fail(UnfinishedEscapeText);
            char simple = 0;
            switch (*q++) {
                case '"': simple = '"'; break;
                case '\\': simple = '\\'; break;
                case '/': simple = '/'; break;
                case 'b': simple = '\b'; break;
                case 'f': simple = '\f'; break;
                case 'n': simple = '\n'; break;
                case 'r': simple = '\r'; break;
                case 't': simple = '\t'; break;
                case 'u': {
                    char16_t unit = 0;
                    if (!ReadHex(q, unit)) return false;
                    if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh != 0) {
                        const char32_t cp = 0x10000 + ((static_cast<char32_t>(pendingHigh) - 0xD800) << 10) +
                                            (static_cast<char32_t>(unit) - 0xDC00);
                        pendingHigh = 0;
                        Engine::Text::AppendUtf8(out, cp);
                    } else {
                        flushPending();
                        if (unit >= 0xD800 && unit <= 0xDBFF) {
                            pendingHigh = unit;
                        } else {
                            // A lone low half is written as U+FFFD by AppendUtf8.
                            Engine::Text::AppendUtf8(out, unit);
                        }
                    }
                    continue;
                }
                default:
                    return Fail(InvalidEscapeText);
            }
            flushPending();
            out.push_back(simple);
        }
    }

    bool ReadHex(const char*& q, char16_t& unit) {
        if (end_ - q >= 4) {
            int value = 0;
            bool valid = true;
            for (int k = 0; k < 4 && valid; ++k) {
                const int digit = HexValues[ByteAt(q + k)];
                valid = digit >= 0;
                value = value * 16 + digit;
            }
            if (valid) {
                unit = static_cast<char16_t>(value);
                q += 4;
                return true;
            }
        }
        // "Four left" counts UTF-16 code units, not bytes: convert what follows explicitly. A
        // sequence beyond U+FFFF counts two; a malformed one counts as its one U+FFFD.
        int units = 0;
        for (const char* r = q; r < end_ && units < 4;) {
            if (ByteAt(r) < 0x80) {
                ++units;
                ++r;
                continue;
            }
            std::size_t length = 0;
            units += DecodeAt(r, end_, length) >= 0x10000 ? 2 : 1;
            r += length;
        }
        return Fail(units < 4 ? UnfinishedUnicodeText : InvalidUnicodeText);
    }

    const char* p_;
    const char* begin_;
    const char* end_;
    const char* error_ = nullptr;
    int depth_ = 0;
    std::vector<JsonValue> items_;
    std::vector<Entry> members_;
};

bool JsonValue::TryParse(std::string_view json, std::optional<JsonValue>& value, std::string& error) {
    value.reset();
    error.clear();
    Parser parser(json.data(), json.data() + json.size());
    parser.SkipWhitespace();
    if (parser.End()) {
        error = EmptyText;
        return false;
    }
    // U+FEFF is no white space, so a byte-order mark can only stand at the very start.
    if (parser.AtStart()) parser.SkipByteOrderMark();
    JsonValue root;
    if (!parser.ParseValue(root)) {
        error = parser.Error();
        return false;
    }
    parser.SkipWhitespace();
    if (!parser.End()) {
        error = TrailingText;
        return false;
    }
    value.emplace(std::move(root));
    return true;
}

const JsonValue* JsonValue::Get(std::string_view name) const {
    const auto* members = Members();
    if (members == nullptr || name.empty()) return nullptr;
    for (const auto& entry : *members) {
        if (entry.name == name) return &entry.value;
    }
    return nullptr;
}

const std::string* JsonValue::GetString(std::string_view name) const {
    const JsonValue* member = Get(name);
    return member != nullptr && member->type_ == Kind::String ? member->Text() : nullptr;
}

bool JsonValue::TryGetNumber(float& value) const {
    value = 0;
    if (type_ != Kind::Number && type_ != Kind::String) return false;
    const auto parsed = Engine::Culture::Invariant().ParseNumber(*Text());
    if (!parsed) return false;
    // A value that overflows the float would reach chart layout as infinity: not a number here.
    // The test is on the narrowed value, since a little above FLT_MAX still rounds down to it.
    const auto narrowed = static_cast<float>(*parsed);
    if (!std::isfinite(narrowed)) return false;
    value = narrowed;
    return true;
}

}  // namespace DataViz::Data::Sources
