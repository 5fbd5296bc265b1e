#pragma once

#include <cstddef>
#include <memory_resource>

namespace Engine {

// One block in place, handed out while it is free, and the heap beyond it: the storage of a short
// list that lives on the stack. Nothing to release at the end, unlike a monotonic buffer, which a
// chart's build and clear would pay for at each of their thousands of elements. Internal to the
// engine.
class InPlaceBlock final : public std::pmr::memory_resource {
public:
    InPlaceBlock(void* block, std::size_t bytes) : block_(block), bytes_(bytes) {}
    InPlaceBlock(const InPlaceBlock&) = delete;
    InPlaceBlock& operator=(const InPlaceBlock&) = delete;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        if (!taken_ && bytes <= bytes_ && alignment <= alignof(std::max_align_t)) {
            taken_ = true;
            return block_;
        }
        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        if (block == block_)
            taken_ = false;
        else
            std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }

    void* block_;
    std::size_t bytes_;
    bool taken_ = false;
};

}  // namespace Engine
