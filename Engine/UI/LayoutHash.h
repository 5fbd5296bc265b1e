#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine {

// A running 64-bit FNV-1a hash of what a layout is computed from: a canvas lays out again only when
// it changes.
class LayoutHash {
public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) Mix(static_cast<unsigned char>(c));
        Mix(0xFF);  // ends the text, so "ab"+"c" differs from "a"+"bc"
    }
    void Add(float value) { AddBytes(&value, sizeof value); }
    void Add(std::int64_t value) { AddBytes(&value, sizeof value); }
    void Add(int value) { AddBytes(&value, sizeof value); }
    void Add(bool value) { Mix(value ? 1 : 0); }
    template <typename... Values>
    void AddAll(const Values&... values) {
        (Add(values), ...);
    }
    std::uint64_t Value() const { return value_; }

private:
    void AddBytes(const void* data, std::size_t size) {
        unsigned char bytes[sizeof(std::int64_t)];
        std::memcpy(bytes, data, size);
        for (std::size_t i = 0; i < size; ++i) Mix(bytes[i]);
    }
    void Mix(unsigned char byte) { value_ = (value_ ^ byte) * 0x100000001B3ull; }

    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

// A component whose values feed the layout.
class ILayoutInput {
public:
    virtual ~ILayoutInput() = default;
    virtual void HashLayoutInputs(LayoutHash& hash) const = 0;
};

}  // namespace Engine
