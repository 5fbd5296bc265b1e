#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "Engine/Math/Vector3.h"

namespace Engine {

// A bounding-volume tree over numbered boxes, for finding the boxes a ray meets without testing
// them all. The owner keeps the boxes (box i belongs to item i) and passes them to every call; after
// boxes moved, Refit makes the tree hold them again without rebuilding it.
//
//   std::vector<BoxTree::Box> boxes = ...;           // one per item, BoxTree::Box::Padded(min, max)
//   tree.Build(boxes, items);                         // the items to hold (indices into boxes)
//   tree.Walk(boxes, origin, direction, limit, [&](std::uint32_t item) { ...; return limit; });
class BoxTree {
public:
    struct Box {
        Vector3 lo, hi;
        // Grown a little, so that rounding in the box test never drops a ray that an exact test of
        // what lies inside would count.
        static Box Padded(Vector3 lo, Vector3 hi);
        bool IsFinite() const { return lo.IsFinite() && hi.IsFinite(); }
    };

    // Halves the items by count along the axis their centres spread most, down to a few per leaf:
    // the tree is balanced whatever the layout. Returns the total surface of the nodes (see Refit).
    float Build(std::span<const Box> boxes, std::vector<std::uint32_t> items);
    // Makes the nodes hold the boxes of the changed items again (items the tree does not hold are
    // passed over); returns the total surface of the nodes, which grows as a refitted tree loosens.
    float Refit(std::span<const Box> boxes, std::span<const std::uint32_t> changed);
    bool IsEmpty() const { return nodes_.empty(); }

    // Calls visit(item) for the items whose boxes the ray meets no farther than limit (in units of
    // direction, which need not be unit length), boxes met nearer first. visit returns the limit from
    // then on, so a search for the nearest hit prunes what lies behind it.
    template <typename Visit>
    void Walk(std::span<const Box> boxes, Vector3 origin, Vector3 direction, float limit, Visit&& visit) const;

private:
    // A leaf when count > 0 (items_[first, first + count)); otherwise its children are this node + 1
    // and right.
    struct Node {
        Box box;
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint32_t right = 0;
    };
    struct Slabs {
        Vector3 origin, inverse;
        bool parallel[3];
        Slabs(Vector3 origin, Vector3 direction);
        // Whether the ray meets the box no farther than limit, and where it enters it (0 inside).
        bool Enters(const Box& box, float limit, float& enter) const;
    };

    static constexpr std::uint32_t LeafSize = 4;

    static constexpr std::uint32_t None = 0xFFFFFFFFu;

    std::uint32_t BuildNode(std::span<const Box> boxes, std::uint32_t first, std::uint32_t count, std::uint32_t parent);
    // Recomputes every node from the boxes.
    void RefitAll(std::span<const Box> boxes);
    // Recomputes one node from its items or children; true when its box changed.
    bool RefitNode(std::span<const Box> boxes, std::uint32_t index);

    std::vector<std::uint32_t> items_;
    std::vector<Node> nodes_;
    std::vector<std::uint32_t> parents_;
    // The leaf holding each item (None for items the tree does not hold).
    std::vector<std::uint32_t> leafOf_;
    float surface_ = 0;
};

template <typename Visit>
void BoxTree::Walk(std::span<const Box> boxes, Vector3 origin, Vector3 direction, float limit, Visit&& visit) const {
    if (nodes_.empty()) return;
    const Slabs ray(origin, direction);
    // Nearer child on top; a balanced tree needs no more than one entry per level and the root.
    std::array<std::pair<std::uint32_t, float>, 64> stack;
    std::size_t size = 0;
    if (float enter = 0; ray.Enters(nodes_[0].box, limit, enter)) stack[size++] = {0, enter};
    while (size > 0) {
        const auto [index, enter] = stack[--size];
        if (enter > limit) continue;
        const Node& node = nodes_[index];
        if (node.count > 0) {
            for (std::uint32_t i = node.first; i < node.first + node.count; ++i)
                if (float itemEnter = 0; ray.Enters(boxes[items_[i]], limit, itemEnter)) limit = visit(items_[i]);
            continue;
        }
        std::uint32_t first = index + 1, second = node.right;
        float firstEnter = 0, secondEnter = 0;
        bool firstHit = ray.Enters(nodes_[first].box, limit, firstEnter);
        bool secondHit = ray.Enters(nodes_[second].box, limit, secondEnter);
        if (secondHit && (!firstHit || secondEnter < firstEnter)) {
            std::swap(first, second);
            std::swap(firstEnter, secondEnter);
            std::swap(firstHit, secondHit);
        }
        if (secondHit) stack[size++] = {second, secondEnter};
        if (firstHit) stack[size++] = {first, firstEnter};
    }
}

}  // namespace Engine
