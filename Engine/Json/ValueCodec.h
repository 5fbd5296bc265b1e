#pragma once

#include <charconv>
#include <concepts>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Json/RecordReader.h"

namespace Engine::Json {

template <typename T>
class FieldList;

// A record declares its fields once: `static void DescribeFields(FieldList<T>& fields)`.
template <typename T>
concept JsonRecord = std::default_initializable<T> && requires(FieldList<T>& fields) {
    T::DescribeFields(fields);
};

// How one kind of value is read from and written to JSON. ReadScalar takes a scalar value and
// Begin an array or object (Accepts tells which the type takes, before anything is made). Both
// answer false, leaving `out` untouched, when the JSON value is of another kind; the caller then
// keeps its default.
template <typename V>
struct ValueCodec;

// The codecs of scalar types take no array or object.
struct ScalarCodec {
    static constexpr bool KeepsAbsentElements = false;
    static bool Accepts(bool) { return false; }
    template <typename V>
    static bool Begin(RecordReader&, bool, V&) {
        return false;
    }
};

template <>
struct ValueCodec<std::int32_t> : ScalarCodec {
    // Whole numbers only: a fraction, or a value outside 32 bits, is another kind.
    static bool ReadScalar(const Scalar& json, std::int32_t& out) {
        constexpr auto Min = std::numeric_limits<std::int32_t>::min();
        constexpr auto Max = std::numeric_limits<std::int32_t>::max();
        switch (json.kind) {
            case Scalar::Kind::Unsigned:
                if (json.unsignedInteger > static_cast<std::uint64_t>(Max)) return false;
                out = static_cast<std::int32_t>(json.unsignedInteger);
                return true;
            case Scalar::Kind::Integer:
                if (json.integer < Min || json.integer > Max) return false;
                out = static_cast<std::int32_t>(json.integer);
                return true;
            case Scalar::Kind::Float: {
                const double value = json.floating;
                if (!std::isfinite(value) || std::trunc(value) != value || value < Min || value > Max) return false;
                out = static_cast<std::int32_t>(value);
                return true;
            }
            default:
                return false;
        }
    }
    static nlohmann::ordered_json Write(std::int32_t value) { return value; }
};

template <>
struct ValueCodec<double> : ScalarCodec {
    static bool ReadScalar(const Scalar& json, double& out) {
        if (!json.IsNumber()) return false;
        const double value = json.AsDouble();
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }
    // Non-finite values have no JSON form and are written as null.
    static nlohmann::ordered_json Write(double value) { return value; }
};

template <>
struct ValueCodec<float> : ScalarCodec {
    // Any JSON number; one beyond the range of a float is another kind.
    static bool ReadScalar(const Scalar& json, float& out) {
        double value = 0;
        if (!ValueCodec<double>::ReadScalar(json, value)) return false;
        // Tested once narrowed: a little above FLT_MAX still rounds down to it, and the written
        // form of FLT_MAX is such a value.
        const auto narrowed = static_cast<float>(value);
        if (!std::isfinite(narrowed)) return false;
        out = narrowed;
        return true;
    }
    // The shortest text that reads back as the same float, so 0.1f is written 0.1.
    static nlohmann::ordered_json Write(float value) {
        if (!std::isfinite(value)) return nullptr;
        char buffer[64];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        double widened = value;
        std::from_chars(buffer, written.ptr, widened);
        return widened;
    }
};

template <>
struct ValueCodec<bool> : ScalarCodec {
    static bool ReadScalar(const Scalar& json, bool& out) {
        if (json.kind != Scalar::Kind::Boolean) return false;
        out = json.boolean;
        return true;
    }
    static nlohmann::ordered_json Write(bool value) { return value; }
};

template <>
struct ValueCodec<std::string> : ScalarCodec {
    static bool ReadScalar(const Scalar& json, std::string& out) {
        if (json.kind != Scalar::Kind::String) return false;
        out = *json.string;
        return true;
    }
    static nlohmann::ordered_json Write(const std::string& value) { return value; }
};

// Absent or present; null and values of another kind read as absent.
template <typename V>
struct ValueCodec<std::optional<V>> {
    // In a list of optionals, elements of another kind stay as absent elements, so positions are
    // kept.
    static constexpr bool KeepsAbsentElements = true;
    static bool Accepts(bool object) { return ValueCodec<V>::Accepts(object); }
    static bool ReadScalar(const Scalar& json, std::optional<V>& out) {
        V value{};
        if (!ValueCodec<V>::ReadScalar(json, value)) return false;
        out = std::move(value);
        return true;
    }
    static bool Begin(RecordReader& reader, bool object, std::optional<V>& out) {
        if (!Accepts(object)) return false;
        return ValueCodec<V>::Begin(reader, object, out.emplace());
    }
    static nlohmann::ordered_json Write(const std::optional<V>& value) {
        return value ? ValueCodec<V>::Write(*value) : nlohmann::ordered_json(nullptr);
    }
};

// A list replaces the field as a whole. Elements of another kind (null included) are left out,
// except in a list of optionals, where they stay as absent elements so positions are kept.
template <typename V>
struct ValueCodec<std::vector<V>> {
    static constexpr bool KeepsAbsentElements = false;
    static bool Accepts(bool object) { return !object; }
    static bool ReadScalar(const Scalar&, std::vector<V>&) { return false; }
    static bool Begin(RecordReader& reader, bool object, std::vector<V>& out) {
        if (!Accepts(object)) return false;
        out.clear();
        reader.PushList(out);
        return true;
    }
    static nlohmann::ordered_json Write(const std::vector<V>& values) {
        auto array = nlohmann::ordered_json::array();
        for (const auto& value : values) array.push_back(ValueCodec<V>::Write(value));
        return array;
    }
};

template <JsonRecord R>
struct ValueCodec<R> {
    static constexpr bool KeepsAbsentElements = false;
    static bool Accepts(bool object) { return object; }
    static bool ReadScalar(const Scalar&, R&) { return false; }
    // Reads into the record as it stands, so members the object lacks keep their values.
    static bool Begin(RecordReader& reader, bool object, R& out) {
        if (!Accepts(object)) return false;
        reader.PushRecord(out);
        return true;
    }
    static nlohmann::ordered_json Write(const R& record) {
        auto object = nlohmann::ordered_json::object();
        for (const auto& field : FieldList<R>::Of().Fields()) field.write(record, object);
        return object;
    }
};

// Whether a field's value is written at all: an absent optional is left out of its object.
template <typename V>
bool IsPresent(const V&) {
    return true;
}
template <typename V>
bool IsPresent(const std::optional<V>& value) {
    return value.has_value();
}

}  // namespace Engine::Json
