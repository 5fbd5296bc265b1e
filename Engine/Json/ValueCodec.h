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

namespace Engine::Json {

template <typename T>
class FieldList;

// A record declares its fields once: `static void DescribeFields(FieldList<T>& fields)`.
template <typename T>
concept JsonRecord = std::default_initializable<T> && requires(FieldList<T>& fields) {
    T::DescribeFields(fields);
};

// How one kind of value is read from and written to JSON. Read returns false, leaving `out`
// untouched, when the JSON value is of another kind; the caller then keeps its default.
template <typename V>
struct ValueCodec;

template <>
struct ValueCodec<std::int32_t> {
    // Whole numbers only: a fraction, or a value outside 32 bits, is another kind.
    static bool Read(const nlohmann::json& json, std::int32_t& out) {
        constexpr auto Min = std::numeric_limits<std::int32_t>::min();
        constexpr auto Max = std::numeric_limits<std::int32_t>::max();
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(Max)) return false;
            out = static_cast<std::int32_t>(value);
            return true;
        }
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (value < Min || value > Max) return false;
            out = static_cast<std::int32_t>(value);
            return true;
        }
        if (json.is_number_float()) {
            const double value = json.get<double>();
            if (!std::isfinite(value) || std::trunc(value) != value || value < Min || value > Max) return false;
            out = static_cast<std::int32_t>(value);
            return true;
        }
        return false;
    }
    static nlohmann::ordered_json Write(std::int32_t value) { return value; }
};

template <>
struct ValueCodec<double> {
    static bool Read(const nlohmann::json& json, double& out) {
        if (!json.is_number()) return false;
        const double value = json.get<double>();
        if (!std::isfinite(value)) return false;
        out = value;
        return true;
    }
    // Non-finite values have no JSON form and are written as null.
    static nlohmann::ordered_json Write(double value) { return value; }
};

template <>
struct ValueCodec<float> {
    // Any JSON number; one beyond the range of a float is another kind.
    static bool Read(const nlohmann::json& json, float& out) {
        double value = 0;
        if (!ValueCodec<double>::Read(json, value)) return false;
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
struct ValueCodec<bool> {
    static bool Read(const nlohmann::json& json, bool& out) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    }
    static nlohmann::ordered_json Write(bool value) { return value; }
};

template <>
struct ValueCodec<std::string> {
    static bool Read(const nlohmann::json& json, std::string& out) {
        if (!json.is_string()) return false;
        out = json.get_ref<const std::string&>();
        return true;
    }
    static nlohmann::ordered_json Write(const std::string& value) { return value; }
};

// Absent or present; null and values of another kind read as absent.
template <typename V>
struct ValueCodec<std::optional<V>> {
    static bool Read(const nlohmann::json& json, std::optional<V>& out) {
        V value{};
        if (!ValueCodec<V>::Read(json, value)) return false;
        out = std::move(value);
        return true;
    }
    static nlohmann::ordered_json Write(const std::optional<V>& value) {
        return value ? ValueCodec<V>::Write(*value) : nlohmann::ordered_json(nullptr);
    }
};

template <typename V>
inline constexpr bool IsOptional = false;
template <typename V>
inline constexpr bool IsOptional<std::optional<V>> = true;

// A list replaces the field as a whole. Elements of another kind (null included) are left out,
// except in a list of optionals, where they stay as absent elements so positions are kept.
template <typename V>
struct ValueCodec<std::vector<V>> {
    static bool Read(const nlohmann::json& json, std::vector<V>& out) {
        if (!json.is_array()) return false;
        std::vector<V> values;
        values.reserve(json.size());
        for (const auto& element : json) {
            V value{};
            if (ValueCodec<V>::Read(element, value)) {
                values.push_back(std::move(value));
            } else if constexpr (IsOptional<V>) {
                values.emplace_back();
            }
        }
        out = std::move(values);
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
    // Reads into the record as it stands, so members the object lacks keep their values.
    static bool Read(const nlohmann::json& json, R& out) {
        if (!json.is_object()) return false;
        for (const auto& field : FieldList<R>::Of().Fields()) field.read(json, out);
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
