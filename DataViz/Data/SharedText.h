#pragma once

#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

namespace DataViz::Data {

// An immutable text whose copies share one stored copy. A mapper that writes the same long text
// onto thousands of points (a location, an event name) then holds it once, so memory stays linear
// in the reply. A short text is kept inside the object itself, with no allocation. Copies may be
// handed from one thread to another.
class SharedText {
public:
    SharedText() noexcept { raw_[TagIndex] = 0; }
    SharedText(std::string_view text);
    SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    SharedText(const char* text) : SharedText(std::string_view(text)) {}
    SharedText(const SharedText& other) noexcept;
    SharedText(SharedText&& other) noexcept;
    SharedText& operator=(const SharedText& other) noexcept;
    SharedText& operator=(SharedText&& other) noexcept;
    ~SharedText() { Release(); }

    std::string_view View() const {
        if (IsInline()) return {reinterpret_cast<const char*>(raw_), raw_[TagIndex]};
        const Heap heap = HeapPart();
        return {heap.block->Chars(), heap.size};
    }
    operator std::string_view() const { return View(); }
    operator std::string() const { return std::string(View()); }

    const char* data() const { return View().data(); }
    std::size_t size() const { return View().size(); }
    bool empty() const { return size() == 0; }

    friend bool operator==(const SharedText& a, const SharedText& b) { return a.View() == b.View(); }
    template <typename T>
        requires std::convertible_to<const T&, std::string_view> && (!std::same_as<T, SharedText>)
    friend bool operator==(const SharedText& a, const T& b) {
        return a.View() == std::string_view(b);
    }

    friend std::string operator+(std::string text, const SharedText& shared) { return text += shared.View(); }
    friend std::string operator+(const char* text, const SharedText& shared) {
        return std::string(text) += shared.View();
    }
    friend std::string operator+(const SharedText& shared, std::string_view text) {
        return std::string(shared.View()) += text;
    }
    friend std::ostream& operator<<(std::ostream& out, const SharedText& text);

private:
    // The stored copy: a reference count, then the characters.
    struct Block {
        std::atomic<std::uint32_t> references;

        const char* Chars() const { return reinterpret_cast<const char*>(this + 1); }
        char* Chars() { return reinterpret_cast<char*>(this + 1); }
    };
    struct Heap {
        Block* block;
        std::size_t size;
    };

    static constexpr std::size_t TagIndex = 23;
    // The tag byte holds the length of an inline text; this value marks a stored one.
    static constexpr unsigned char HeapTag = 0xFF;

    // A new stored copy of `text`, referred to once.
    static Block* MakeBlock(std::string_view text);
    bool IsInline() const { return raw_[TagIndex] != HeapTag; }
    Heap HeapPart() const {
        Heap heap;
        std::memcpy(&heap, raw_, sizeof heap);
        return heap;
    }
    void Release() noexcept;

    alignas(8) unsigned char raw_[24];
};

}  // namespace DataViz::Data
