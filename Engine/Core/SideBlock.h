#pragma once

#include <new>
#include <utility>

#include "Engine/Core/BlockPool.h"

namespace Engine {

// A value a component rarely has, kept apart in pooled memory so that the many components without
// it do not carry its bytes: made on first Get, freed with its holder. A copy copies the value when
// there is one; wrapped in Transient, a copy starts without it (a cache).
//
//   SideBlock<RichOptions> rich_;   // rich_.Find() ? rich_.Find()->outline : 0
template <typename T>
class SideBlock {
public:
    static_assert(alignof(T) <= BlockPool::Granule, "pooled blocks are aligned to the pool's granule");

    SideBlock() = default;
    SideBlock(const SideBlock& other) : block_(other.block_ != nullptr ? Make(*other.block_) : nullptr) {}
    SideBlock(SideBlock&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    SideBlock& operator=(SideBlock other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~SideBlock() { Reset(); }

    // The value, or none when it was never made.
    T* Find() { return block_; }
    const T* Find() const { return block_; }
    // The value, made as T{} the first time.
    T& Get() {
        if (block_ == nullptr) block_ = Make();
        return *block_;
    }
    void Reset() noexcept {
        if (block_ == nullptr) return;
        block_->~T();
        BlockPool::Free(block_, sizeof(T));
        block_ = nullptr;
    }

private:
    template <typename... Args>
    static T* Make(Args&&... args) {
        void* memory = BlockPool::Allocate(sizeof(T));
        try {
            return new (memory) T(std::forward<Args>(args)...);
        } catch (...) {
            BlockPool::Free(memory, sizeof(T));
            throw;
        }
    }

    T* block_ = nullptr;
};

}  // namespace Engine
