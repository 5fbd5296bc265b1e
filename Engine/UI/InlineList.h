#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// A list of a few entries kept inside its owner, in order; past Capacity entries it moves to the
// heap. An object's layout parts are one to three components, read by every layout walk: kept
// inline they cost no heap block per object and are read from the owner's own memory.
template <typename T, std::size_t Capacity>
class InlineList {
public:
    InlineList() = default;
    InlineList(const InlineList&) = delete;
    InlineList& operator=(const InlineList&) = delete;

    const T* begin() const { return heap_ ? heap_->data() : inline_.data(); }
    const T* end() const { return begin() + size_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // It outgrew its room once: its entries are in a heap block, kept until it ends.
    bool OnHeap() const { return heap_ != nullptr; }
    const T& operator[](std::size_t index) const { return begin()[index]; }

    void push_back(const T& value) { Insert(size_, value); }
    void push_front(const T& value) { Insert(0, value); }
    // Keeps the heap block, if one was needed, for the next sorting out.
    void clear() {
        size_ = 0;
        if (heap_) heap_->clear();
    }

private:
    void Insert(std::size_t at, const T& value) {
        if (!heap_ && size_ == Capacity) heap_ = std::make_unique<std::vector<T>>(inline_.begin(), inline_.end());
        if (heap_) {
            heap_->insert(heap_->begin() + static_cast<std::ptrdiff_t>(at), value);
        } else {
            std::copy_backward(inline_.begin() + at, inline_.begin() + size_, inline_.begin() + size_ + 1);
            inline_[at] = value;
        }
        ++size_;
    }

    std::array<T, Capacity> inline_{};
    std::size_t size_ = 0;
    // Holds every entry once the list outgrew its own room.
    std::unique_ptr<std::vector<T>> heap_;
};

}  // namespace Engine
