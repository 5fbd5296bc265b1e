#include "Engine/Core/Internal/PassList.h"

#include <algorithm>
#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/Internal/Lifecycle.h"

namespace Engine {

namespace {
// How many entries ahead a take-out asks memory for the component it reads.
constexpr std::size_t TakeOutLookahead = 8;
}  // namespace

std::uint32_t& PassList::SlotOf(Component& component) const {
    return component.passSlots_[static_cast<std::size_t>(pass_)];
}

void PassList::Add(Component& component) {
    // Holes a walk left at the end go first, so that what comes in creation order stays in order.
    if (walks_ == 0) DropTrailingHoles();
    const bool inOrder = inOrder_ == entries_.size() &&
                         (entries_.empty() ||
                          (entries_.back() != nullptr && Lifecycle::RunsBefore(entries_.back(), &component)));
    SlotOf(component) = static_cast<std::uint32_t>(entries_.size());
    entries_.push_back(&component);
    if (inOrder) inOrder_ = entries_.size();
}

void PassList::AddTakenOut(Component& component) {
    SlotOf(component) = TakenOutMark();
    ++takenOut_;
    marked_ = true;
}

bool PassList::IsTakenOut(Component& component) const { return SlotOf(component) == TakenOutMark(); }

void PassList::Remove(Component& component) {
    if (IsTakenOut(component)) {
        SlotOf(component) = 0;
        --takenOut_;
        return;
    }
    const std::size_t slot = SlotOf(component);
    if (slot >= entries_.size() || entries_[slot] != &component) return;
    entries_[slot] = nullptr;
    ++holes_;
    // Holes at the end go at once, unless a walk holds the positions.
    if (walks_ == 0) DropTrailingHoles();
}

void PassList::DropTrailingHoles() {
    while (!entries_.empty() && entries_.back() == nullptr) {
        entries_.pop_back();
        --holes_;
    }
    inOrder_ = std::min(inOrder_, entries_.size());
}

void PassList::Clear() {
    entries_.clear();
    holes_ = 0;
    inOrder_ = 0;
    ForgetTakenOut();
}

void PassList::ForgetTakenOut() {
    takenOut_ = 0;
    // A new mark only when the last one was handed out: a mark comes round again after 2^31 frames
    // that each counted some, not after 2^31 frames.
    if (std::exchange(marked_, false)) ++takeOuts_;
}

void PassList::TakeOut(bool (*take)(Component& component)) {
    if (walks_ > 0) return;
    ForgetTakenOut();
    const bool allInOrder = inOrder_ == entries_.size();
    std::size_t kept = 0;
    // How many of those kept came from the part in order: they stay in order at the front.
    std::size_t keptInOrder = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // A chart's thousands of new components are cold by their first frame: ask ahead.
        if (i + TakeOutLookahead < entries_.size()) __builtin_prefetch(entries_[i + TakeOutLookahead]);
        Component* component = entries_[i];
        if (component == nullptr || take(*component)) continue;
        SlotOf(*component) = static_cast<std::uint32_t>(kept);
        entries_[kept++] = component;
        if (i < inOrder_) keptInOrder = kept;
    }
    entries_.resize(kept);
    holes_ = 0;
    inOrder_ = allInOrder ? kept : keptInOrder;
}

void PassList::Tidy() {
    if (walks_ > 0 || (holes_ == 0 && inOrder_ == entries_.size())) return;
    // Close the holes, noting how much of the ordered part is left; sort the rest and merge it in.
    std::size_t kept = 0;
    std::size_t keptInOrder = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] == nullptr) continue;
        entries_[kept++] = entries_[i];
        if (i < inOrder_) keptInOrder = kept;
    }
    entries_.resize(kept);
    const auto middle = entries_.begin() + static_cast<std::ptrdiff_t>(keptInOrder);
    std::sort(middle, entries_.end(), &Lifecycle::RunsBefore);
    std::inplace_merge(entries_.begin(), middle, entries_.end(), &Lifecycle::RunsBefore);
    for (std::size_t i = 0; i < entries_.size(); ++i) SlotOf(*entries_[i]) = static_cast<std::uint32_t>(i);
    holes_ = 0;
    inOrder_ = entries_.size();
}

}  // namespace Engine
