#include "DataViz/Data/Sources/Json/JsonValue.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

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
constexpr const char* TooLargeText = "JSON text is too large.";

constexpr char32_t Replacement = 0xFFFD;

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

// Bytes that end a plain run inside a string: the quote, the backslash and every non-ASCII byte
// (which must be checked as UTF-8).
inline bool IsStringStop(unsigned char c) { return c == '"' || c == '\\' || c >= 0x80; }

// The first byte in [p, end) that ends a plain run, or end; eight bytes at a time. In the mask the
// lowest flagged byte is always a true stop: a false flag can only follow a true one.
inline const char* FindStringStop(const char* p, const char* end) {
    constexpr std::uint64_t Ones = 0x0101010101010101u;
    constexpr std::uint64_t Highs = 0x8080808080808080u;
    while (end - p >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, sizeof word);
        const std::uint64_t quote = word ^ (Ones * '"');
        const std::uint64_t backslash = word ^ (Ones * '\\');
        const std::uint64_t stops = (((quote - Ones) & ~quote) | ((backslash - Ones) & ~backslash) | word) & Highs;
        if (stops != 0) {
            const int bit = std::endian::native == std::endian::little ? std::countr_zero(stops)
                                                                       : std::countl_zero(stops);
            return p + bit / 8;
        }
        p += 8;
    }
    while (p < end && !IsStringStop(ByteAt(p))) ++p;
    return p;
}

// The length of the well-formed UTF-8 sequence that starts with the non-ASCII byte at `p`; 0 for
// a malformed one, which the caller decodes the slow way.
inline std::size_t WellFormedLength(const char* p, const char* end) {
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    const std::ptrdiff_t left = end - p;
    const unsigned lead = s[0];
    auto trail = [&](int k) { return (s[k] & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && trail(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3) return 0;
        const unsigned second = s[1];
        const bool ok = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                        : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                       : trail(1);
        return ok && trail(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4) return 0;
        const unsigned second = s[1];
        const bool ok = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
                        : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                       : trail(1);
        return ok && trail(2) && trail(3) ? 4 : 0;
    }
    return 0;
}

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

// One forward pass over the bytes. Children are gathered on scratch stacks and copied into the
// document's blocks when their container closes; texts that need no decoding stay in the input.
class JsonValue::Parser {
public:
    Parser(std::string_view json, Document& document)
        : p_(json.data()),
          begin_(json.data()),
          end_(json.data() + json.size()),
          document_(document),
          blockBytes_(std::clamp<std::size_t>(json.size() / 8, 4096, std::size_t{1} << 20)) {}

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
            case '"': {
                std::string_view text;
                if (!ReadString(text)) return false;
                out = Node(Kind::String, text.data(), text.size());
                return true;
            }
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
    // A node counts its characters in 32 bits; a member's name keeps its length in the bits above
    // the kind of its value.
    static constexpr std::size_t MaxStringBytes = UINT32_MAX;
    static constexpr std::size_t MaxNameBytes = (std::size_t{1} << (32 - NameShift)) - 1;

    static JsonValue Node(Kind kind, const void* data, std::size_t size) {
        JsonValue node;
        node.tag_ = static_cast<std::uint32_t>(kind);
        node.data_ = data;
        node.size_ = static_cast<std::uint32_t>(size);
        return node;
    }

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

    // Room for `count` items of T in the document's blocks; a new block when the current one is full.
    template <typename T>
    T* Allocate(std::size_t count) {
        const std::size_t bytes = count * sizeof(T);
        const std::size_t misalignment = reinterpret_cast<std::uintptr_t>(cursor_) % alignof(T);
        std::size_t padding = misalignment == 0 ? 0 : alignof(T) - misalignment;
        if (cursor_ == nullptr || static_cast<std::size_t>(limit_ - cursor_) < padding + bytes) {
            const std::size_t size = std::max(blockBytes_, bytes);
            document_.blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
            cursor_ = document_.blocks_.back().get();
            limit_ = cursor_ + size;
            padding = 0;
        }
        T* at = reinterpret_cast<T*>(cursor_ + padding);
        cursor_ += padding + bytes;
        return at;
    }

    // Moves the children gathered since `mark` into the document, as the node of a container.
    template <typename T>
    JsonValue Close(std::vector<T>& stack, std::size_t mark, Kind kind) {
        const std::size_t count = stack.size() - mark;
        if (count == 0) return Node(kind, nullptr, 0);
        T* children = Allocate<T>(count);
        std::memcpy(static_cast<void*>(children), stack.data() + mark, count * sizeof(T));
        stack.resize(mark);
        return Node(kind, children, count);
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
        out = Close(stack, mark, kind);
        return true;
    }

    bool ParseObject(JsonValue& out) {
        return ParseContainer(out, Kind::Object, members_, '}', ObjectSeparatorText, [&] {
            SkipWhitespace();
            if (End() || *p_ != '"') return Fail(PropertyNameText);
            std::string_view name;
            if (!ReadString(name, MaxNameBytes)) return false;
            SkipWhitespace();
            if (!Consume(':')) return Fail(ColonText);
            Entry entry;
            if (!ParseValue(entry.value)) return false;
            entry.name = name.data();
            entry.value.tag_ |= static_cast<std::uint32_t>(name.size()) << NameShift;
            members_.push_back(entry);
            return true;
        });
    }

    bool ParseArray(JsonValue& out) {
        return ParseContainer(out, Kind::Array, items_, ']', ArraySeparatorText, [&] {
            JsonValue item;
            if (!ParseValue(item)) return false;
            items_.push_back(item);
            return true;
        });
    }

    bool ParseLiteral(std::string_view literal, Kind kind, JsonValue& out) {
        if (static_cast<std::size_t>(end_ - p_) < literal.size() ||
            std::memcmp(p_, literal.data(), literal.size()) != 0) {
            return Fail(LiteralText);
        }
        p_ += literal.size();
        out = Node(kind, nullptr, 0);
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
            while (p_ < end_ && static_cast<unsigned>(ByteAt(p_) - '0') < 10u) ++p_;
        } while ((length = DigitAt(p_)) != 0);
        return true;
    }

    bool ParseNumber(JsonValue& out) {
        const char* start = p_;
        Consume('-');
        if (DigitAt(p_) == 0) return Fail(NumberText);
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
        out = Node(Kind::Number, start, static_cast<std::size_t>(p_ - start));
        return true;
    }

    // The string at p_, which must start with a quote, of at most `limit` bytes once decoded. The
    // common string has no escape and valid UTF-8: it is then the input's own bytes, which are fewer
    // than any limit.
    bool ReadString(std::string_view& text, std::size_t limit = MaxStringBytes) {
        if (!Consume('"')) return Fail(StringExpectedText);
        const char* start = p_;
        const char* q = ScanPlain(p_);
        if (q >= end_) return Fail(UnfinishedStringText);
        if (*q == '"') {
            text = std::string_view(start, static_cast<std::size_t>(q - start));
            p_ = q + 1;
            return true;
        }
        used_ = 0;
        Put(start, static_cast<std::size_t>(q - start));
        if (!DecodeStringRest(q, limit)) return false;
        char* copy = used_ == 0 ? nullptr : Allocate<char>(used_);
        if (copy != nullptr) std::memcpy(copy, decoded_.data(), used_);
        text = std::string_view(copy, used_);
        return true;
    }

    // The end of the run from `q` of ASCII bytes that need no decoding and well-formed UTF-8
    // sequences: at a quote, a backslash, a malformed sequence or the input's end.
    const char* ScanPlain(const char* q) const {
        for (;;) {
            q = FindStringStop(q, end_);
            if (q >= end_ || ByteAt(q) < 0x80) return q;
            const std::size_t length = WellFormedLength(q, end_);
            if (length == 0) return q;
            q += length;
        }
    }

    static constexpr std::size_t SmallPiece = 16;

    // decoded_ is written by hand up to used_; it grows by doubling.
    char* Reserve(std::size_t bytes) {
        if (used_ + bytes > decoded_.size()) decoded_.resize(std::max(decoded_.size() * 2, used_ + bytes + 64));
        return decoded_.data() + used_;
    }
    void Put(const char* bytes, std::size_t count) {
        if (count == 0) return;
        // Most pieces between escapes are a few bytes: copied as one fixed block of the input (which
        // goes on that far), not through a call sized to them.
        if (count <= SmallPiece && end_ - bytes >= static_cast<std::ptrdiff_t>(SmallPiece)) {
            std::memcpy(Reserve(SmallPiece), bytes, SmallPiece);
        } else {
            std::memcpy(Reserve(count), bytes, count);
        }
        used_ += count;
    }
    void PutByte(char byte) {
        *Reserve(1) = byte;
        ++used_;
    }
    // The code point as UTF-8; a surrogate half or one beyond U+10FFFF as U+FFFD.
    void PutCodePoint(char32_t c) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
        char* out = Reserve(4);
        if (c < 0x80) {
            out[0] = static_cast<char>(c);
            used_ += 1;
        } else if (c < 0x800) {
            out[0] = static_cast<char>(0xC0 | (c >> 6));
            out[1] = static_cast<char>(0x80 | (c & 0x3F));
            used_ += 2;
        } else if (c < 0x10000) {
            out[0] = static_cast<char>(0xE0 | (c >> 12));
            out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (c & 0x3F));
            used_ += 3;
        } else {
            out[0] = static_cast<char>(0xF0 | (c >> 18));
            out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (c & 0x3F));
            used_ += 4;
        }
    }

    // The four hex digits at q as one UTF-16 code unit; negative unless all four are there.
    int HexUnitAt(const char* q) const {
        if (end_ - q < 4) return -1;
        const int a = HexValues[ByteAt(q)], b = HexValues[ByteAt(q + 1)], c = HexValues[ByteAt(q + 2)],
                  d = HexValues[ByteAt(q + 3)];
        return (a | b | c | d) < 0 ? -1 : (a << 12) | (b << 8) | (c << 4) | d;
    }

    // Decodes the rest of a string from `q` into decoded_, up to and past its closing quote. Decoding
    // may grow a text threefold (a malformed byte becomes U+FFFD), so its size is checked as it grows.
    bool DecodeStringRest(const char* q, std::size_t limit) {
        // A high surrogate from an escape waits for the low half that completes it; anything
        // else turns it into U+FFFD.
        char16_t pendingHigh = 0;
        auto flushPending = [&] {
            if (pendingHigh != 0) {
                PutCodePoint(Replacement);
                pendingHigh = 0;
            }
        };
        for (;;) {
            if (used_ > limit) return Fail(TooLargeText);
            if (q >= end_) return Fail(UnfinishedStringText);
            const unsigned char c = ByteAt(q);
            if (c == '"') {
                flushPending();
                p_ = q + 1;
                return true;
            }
            if (c != '\\') {
                flushPending();
                if (const char* run = ScanPlain(q); run != q) {
                    Put(q, static_cast<std::size_t>(run - q));
                    q = run;
                    continue;
                }
                // A malformed sequence: kept when ICU reads it as a code point, else one U+FFFD.
                std::size_t length = 0;
                if (DecodeAt(q, end_, length) >= 0)
                    Put(q, length);
                else
                    PutCodePoint(Replacement);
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
                    const int unit = HexUnitAt(q);
                    if (unit < 0) return FailUnicodeEscape(q);
                    q += 4;
                    if (unit >= 0xDC00 && unit <= 0xDFFF && pendingHigh != 0) {
                        PutCodePoint(0x10000 + ((static_cast<char32_t>(pendingHigh) - 0xD800) << 10) +
                                     (static_cast<char32_t>(unit) - 0xDC00));
                        pendingHigh = 0;
                        continue;
                    }
                    flushPending();
                    if (unit < 0xD800 || unit > 0xDBFF) {
                        // A lone low half is written as U+FFFD.
                        PutCodePoint(static_cast<char32_t>(unit));
                        continue;
                    }
                    // A high half followed at once by the low one's escape: the pair, read together.
                    if (end_ - q >= 6 && q[0] == '\\' && q[1] == 'u') {
                        const int low = HexUnitAt(q + 2);
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            PutCodePoint(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                         (static_cast<char32_t>(low) - 0xDC00));
                            q += 6;
                            continue;
                        }
                    }
                    pendingHigh = static_cast<char16_t>(unit);
                    continue;
                }
                default:
                    return Fail(InvalidEscapeText);
            }
            flushPending();
            PutByte(simple);
        }
    }

    // The error of a unicode escape at q whose four hex digits are not all there.
    bool FailUnicodeEscape(const char* q) {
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
    Document& document_;
    std::size_t blockBytes_;
    std::byte* cursor_ = nullptr;
    std::byte* limit_ = nullptr;
    std::vector<JsonValue> items_;
    std::vector<Entry> members_;
    std::string decoded_;
    std::size_t used_ = 0;
};

bool JsonValue::TryParse(std::string_view json, std::optional<Document>& document, std::string& error) {
    document.reset();
    error.clear();
    if (json.size() >= MaxTextBytes) {
        error = TooLargeText;
        return false;
    }
    Document parsed;
    Parser parser(json, parsed);
    parser.SkipWhitespace();
    if (parser.End()) {
        error = EmptyText;
        return false;
    }
    // U+FEFF is no white space, so a byte-order mark can only stand at the very start.
    if (parser.AtStart()) parser.SkipByteOrderMark();
    if (!parser.ParseValue(parsed.root_)) {
        error = parser.Error();
        return false;
    }
    parser.SkipWhitespace();
    if (!parser.End()) {
        error = TrailingText;
        return false;
    }
    document.emplace(std::move(parsed));
    return true;
}

const JsonValue* JsonValue::Get(std::string_view name) const {
    if (Type() != Kind::Object || name.empty()) return nullptr;
    for (const Entry& entry : Members()) {
        if (entry.Name() == name) return &entry.value;
    }
    return nullptr;
}

std::optional<std::string_view> JsonValue::GetString(std::string_view name) const {
    const JsonValue* member = Get(name);
    return member != nullptr && member->Type() == Kind::String ? member->Text() : std::nullopt;
}

bool JsonValue::TryGetNumber(float& value) const {
    value = 0;
    const std::optional<std::string_view> text = Text();
    if (!text) return false;
    const auto parsed = Engine::Culture::Invariant().ParseNumber(*text);
    if (!parsed) return false;
    // A value that overflows the float would reach chart layout as infinity: not a number here.
    // The test is on the narrowed value, since a little above FLT_MAX still rounds down to it.
    const auto narrowed = static_cast<float>(*parsed);
    if (!std::isfinite(narrowed)) return false;
    value = narrowed;
    return true;
}

}  // namespace DataViz::Data::Sources
