#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Json/ValueCodec.h"
#include "Engine/Platform/Log.h"

namespace Engine::Json {

// One declared field: its JSON name and how it moves between a record and a JSON object.
template <typename T>
struct Field {
    std::string name;
    // Reads a scalar value of the member of that name; a null or one of another kind changes nothing.
    std::function<void(T& record, const Scalar& value)> scalar;
    // Opens the member's array or object for reading; false when the field takes no such value.
    std::function<bool(T& record, RecordReader& reader, bool object)> begin;
    // Back to the value of a default-made record, for a member named a second time.
    std::function<void(T& record)> reset;
    // Adds the member to the object unless the value is absent.
    std::function<void(const T& record, nlohmann::ordered_json& object)> write;
};

// The fields of a record type, in declaration order (which is also the order they are written in).
//
//     struct SignInRequest {
//         std::string username;
//         std::string password;
//         static void DescribeFields(Engine::Json::FieldList<SignInRequest>& fields) {
//             fields.Add("username", &SignInRequest::username).Add("password", &SignInRequest::password);
//         }
//     };
//
// Member types: std::int32_t, float, double, bool, std::string, another record, std::optional of
// any of these, and std::vector of any of these.
template <typename T>
class FieldList {
public:
    template <typename V>
    FieldList& Add(std::string name, V T::*member) {
        const bool taken = std::any_of(fields_.begin(), fields_.end(),
                                       [&](const Field<T>& field) { return field.name == name; });
        if (taken) throw InvalidOperationException("JSON field declared twice: " + name);
        // The reader marks the fields it has met in a 64-bit set.
        if (fields_.size() == 64) throw InvalidOperationException("More than 64 JSON fields: " + name);
        Field<T> field;
        field.name = name;
        field.scalar = [member](T& record, const Scalar& value) { ValueCodec<V>::ReadScalar(value, record.*member); };
        field.begin = [member](T& record, RecordReader& reader, bool object) {
            return ValueCodec<V>::Begin(reader, object, record.*member);
        };
        field.reset = [member](T& record) { record.*member = T{}.*member; };
        field.write = [name, member](const T& record, nlohmann::ordered_json& object) {
            const V& value = record.*member;
            if (IsPresent(value)) object[name] = ValueCodec<V>::Write(value);
        };
        fields_.push_back(std::move(field));
        return *this;
    }

    const std::vector<Field<T>>& Fields() const { return fields_; }

    // The record type's own list, described once on first use.
    static const FieldList& Of() {
        static const FieldList list = [] {
            FieldList described;
            T::DescribeFields(described);
            return described;
        }();
        return list;
    }

private:
    std::vector<Field<T>> fields_;
};

}  // namespace Engine::Json
