#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine::Json {

template <typename T>
class FieldList;
template <typename V>
struct ValueCodec;

// One scalar value of the text as the reader meets it.
struct Scalar {
    enum class Kind { Null, Boolean, Integer, Unsigned, Float, String };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double floating = 0;
    // The lexer's buffer; valid during the call only.
    const std::string* string = nullptr;

    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Unsigned || kind == Kind::Float; }
    double AsDouble() const {
        return kind == Kind::Integer    ? static_cast<double>(integer)
               : kind == Kind::Unsigned ? static_cast<double>(unsignedInteger)
                                        : floating;
    }
};

class RecordReader;

// An open array or object that values are read into: a record or a list, found through its
// functions. Other containers are skipped whole.
struct Frame {
    void* target = nullptr;
    // Records: the member name that the next value belongs to.
    void (*key)(Frame& frame, std::string_view name) = nullptr;
    // A scalar value inside this container.
    void (*scalar)(Frame& frame, const Scalar& value) = nullptr;
    // An array or object inside this container: true when a frame was opened for it (the caller
    // must not touch `frame` then, which may have moved), false to skip it.
    bool (*begin)(Frame& frame, RecordReader& reader, bool object) = nullptr;
    // Records: the field the next value belongs to (-1 for a member no field names), and the
    // fields met so far, since of repeated members the last one counts.
    int pending = -1;
    std::uint64_t seen = 0;
};

// Reads one JSON text straight into a record, in one pass over nlohmann-json's event interface
// (its grammar and error positions), building no tree. The reading rules are JsonMapper's.
class RecordReader {
public:
    // Reads `text` into `record`, which stands default-made, when the root is an object. False on
    // malformed text, with the reason in Error(); `record` may then hold part of the text.
    template <typename T>
    bool Read(std::string_view text, T& record) {
        root_ = Frame{};
        root_.target = &record;
        root_.begin = [](Frame& root, RecordReader& reader, bool object) {
            if (!object) return false;
            reader.PushRecord(*static_cast<T*>(root.target));
            return true;
        };
        return Parse(text);
    }

    const std::string& Error() const { return error_; }
    // After a read: null for an object root, else how that root is named in an error ("an array",
    // "a number", ...; "null" for null).
    const char* RootKind() const { return rootKind_; }

    template <typename R>
    void PushRecord(R& record);
    template <typename V>
    void PushList(std::vector<V>& list);

    // nlohmann-json's event interface.
    bool null();
    bool boolean(bool value);
    bool number_integer(std::int64_t value);
    bool number_unsigned(std::uint64_t value);
    bool number_float(double value, const std::string& text);
    bool string(std::string& value);
    bool binary(nlohmann::json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& error);

private:
    bool Parse(std::string_view text);
    bool Value(const Scalar& value);
    bool Begin(bool object);
    bool End();

    std::string_view text_;
    // Takes the root value.
    Frame root_;
    const char* rootKind_ = "null";
    std::vector<Frame> frames_;
    // Inside a container that nothing reads: how deep.
    std::size_t skipDepth_ = 0;
    std::string error_;
};

template <typename R>
void RecordReader::PushRecord(R& record) {
    Frame frame;
    frame.target = &record;
    frame.key = [](Frame& f, std::string_view name) {
        const auto& fields = FieldList<R>::Of().Fields();
        // Members mostly come in the order the fields are declared: try the next one first.
        const std::size_t first = static_cast<std::size_t>(f.pending + 1);
        f.pending = -1;
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const std::size_t i = (first + k) % fields.size();
            if (fields[i].name != name) continue;
            const std::uint64_t bit = std::uint64_t{1} << i;
            if ((f.seen & bit) != 0) fields[i].reset(*static_cast<R*>(f.target));
            f.seen |= bit;
            f.pending = static_cast<int>(i);
            return;
        }
    };
    frame.scalar = [](Frame& f, const Scalar& value) {
        if (f.pending < 0) return;
        FieldList<R>::Of().Fields()[static_cast<std::size_t>(f.pending)].scalar(*static_cast<R*>(f.target), value);
    };
    frame.begin = [](Frame& f, RecordReader& reader, bool object) {
        if (f.pending < 0) return false;
        const auto& field = FieldList<R>::Of().Fields()[static_cast<std::size_t>(f.pending)];
        return field.begin(*static_cast<R*>(f.target), reader, object);
    };
    frames_.push_back(frame);
}

template <typename V>
void RecordReader::PushList(std::vector<V>& list) {
    Frame frame;
    frame.target = &list;
    frame.scalar = [](Frame& f, const Scalar& value) {
        auto& elements = *static_cast<std::vector<V>*>(f.target);
        V element{};
        if (ValueCodec<V>::ReadScalar(value, element)) {
            elements.push_back(std::move(element));
        } else if constexpr (ValueCodec<V>::KeepsAbsentElements) {
            elements.emplace_back();
        }
    };
    frame.begin = [](Frame& f, RecordReader& reader, bool object) {
        auto& elements = *static_cast<std::vector<V>*>(f.target);
        if (!ValueCodec<V>::Accepts(object)) {
            if constexpr (ValueCodec<V>::KeepsAbsentElements) elements.emplace_back();
            return false;
        }
        return ValueCodec<V>::Begin(reader, object, elements.emplace_back());
    };
    frames_.push_back(frame);
}

}  // namespace Engine::Json
