#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Engine/Core/FramePass.h"

namespace Engine {

class Component;

// The components one frame pass calls, in execution order, then creation. Adding appends and
// removing leaves a hole, both O(1); a walk first sorts what was appended and closes the holes.
// While a walk is under way the positions hold: a removed entry is blanked and an added one waits
// past the walk's end. Internal to the engine.
class PassList {
public:
    explicit PassList(FramePass pass) : pass_(pass) {}
    PassList(const PassList&) = delete;
    PassList& operator=(const PassList&) = delete;

    void Add(Component& component);
    // Counts a component that the next take-out would take at once, listing it nowhere: a chart's
    // thousands of components, whose types leave the pass's callback empty, cost no entries.
    void AddTakenOut(Component& component);
    // Whether the component is counted by AddTakenOut since the last take-out.
    bool IsTakenOut(Component& component) const;
    // Nothing when the component is neither listed nor counted.
    void Remove(Component& component);
    std::size_t Count() const { return entries_.size() - holes_ + takenOut_; }
    void Clear();
    // Takes out every listed component that take returns true for, ordering nothing: a walk then
    // sorts only what is left. What AddTakenOut counted is counted no more. Not during a walk.
    void TakeOut(bool (*take)(Component& component));

    // Visits, in order, every component listed when the walk begins that is still listed when its
    // turn comes.
    template <typename Visit>
    void Walk(Visit&& visit) {
        Tidy();
        const WalkScope walking(*this);
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Component* component = entries_[i]) visit(*component);
    }

private:
    struct WalkScope {
        PassList& list;
        explicit WalkScope(PassList& list) : list(list) { ++list.walks_; }
        ~WalkScope() { --list.walks_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;
    };

    std::uint32_t& SlotOf(Component& component) const;
    // The slot a component counted by AddTakenOut holds until the next take-out: past any entry.
    std::uint32_t TakenOutMark() const { return TakenOutBit | (takeOuts_ & ~TakenOutBit); }
    static constexpr std::uint32_t TakenOutBit = std::uint32_t{1} << 31;
    void Tidy();
    // What AddTakenOut counted is taken out: its marks go stale.
    void ForgetTakenOut();
    void DropTrailingHoles();

    FramePass pass_;
    std::vector<Component*> entries_;
    std::size_t holes_ = 0;
    // entries_ is in order up to here; entries after it were appended out of order.
    std::size_t inOrder_ = 0;
    int walks_ = 0;
    // Counted by AddTakenOut since the last take-out; how many take-outs came after one that
    // counted some, and whether the present mark was handed out.
    std::size_t takenOut_ = 0;
    std::uint32_t takeOuts_ = 0;
    bool marked_ = false;
};

}  // namespace Engine
