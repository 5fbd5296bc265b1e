/*
 * Builds and refits a binary tree of boxes stored in one flat array, and supplies the box test its
 * ray walk uses. Build splits the items recursively, recording each node's parent and each item's
 * leaf, then fills in the boxes from the back. Refit uses those links to climb from a changed
 * item's leaf, or recomputes all nodes when many items changed. Both keep a running total of node
 * surface and return it.
 */
#include "Engine/Math/BoxTree.h"

#include <algorithm>
#include <cmath>

namespace Engine {

BoxTree::Box BoxTree::Box::Padded(Vector3 lo, Vector3 hi) {
    // Relative to the box's size and its distance from the origin, where float spacing grows.
    const Vector3 reach = Vector3::Max(Vector3(std::abs(lo.x), std::abs(lo.y), std::abs(lo.z)),
                                       Vector3(std::abs(hi.x), std::abs(hi.y), std::abs(hi.z)));
    // The relative part follows float spacing: from 1000 to 1001 on an axis the margin is about
    // 0.01. The constant part still gives a box of zero size at the origin some thickness.
    const Vector3 margin = (reach + (hi - lo)) * 1e-5f + Vector3::One * 1e-6f;
    return {lo - margin, hi + margin};
}

namespace {
// Half the real surface area, which is enough for comparing totals: a box of 1 by 2 by 3 gives 11.
float Surface(const BoxTree::Box& box) {
    const Vector3 size = box.hi - box.lo;
    return size.x * size.y + size.y * size.z + size.z * size.x;
}
}  // namespace

float BoxTree::Build(std::span<const Box> boxes, std::vector<std::uint32_t> items) {
    items_ = std::move(items);
    nodes_.clear();
    parents_.clear();
    // Sized by the boxes, not the items, because it is indexed by item number; each entry in items
    // must therefore be below boxes.size().
    leafOf_.assign(boxes.size(), None);
    if (!items_.empty()) BuildNode(boxes, 0, static_cast<std::uint32_t>(items_.size()), None);
    RefitAll(boxes);
    return surface_;
}

// Appends the node before its children, so the left child lands at index + 1 and only the right
// one needs storing. Boxes stay unset here until RefitAll runs.
std::uint32_t BoxTree::BuildNode(std::span<const Box> boxes, std::uint32_t first, std::uint32_t count, std::uint32_t parent) {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    // Reached by index from here on, since the recursive calls grow nodes_ and could leave a
    // reference dangling.
    nodes_.emplace_back();
    parents_.push_back(parent);
    if (count <= LeafSize) {
        nodes_[index].first = first;
        nodes_[index].count = count;
        for (std::uint32_t i = first; i < first + count; ++i) leafOf_[items_[i]] = index;
        return index;
    }
    // Centres are compared doubled (lo + hi), which orders them the same.
    const auto centre = [&](std::uint32_t item) { return boxes[item].lo + boxes[item].hi; };
    Vector3 lo = centre(items_[first]), hi = lo;
    for (std::uint32_t i = first; i < first + count; ++i) {
        lo = Vector3::Min(lo, centre(items_[i]));
        hi = Vector3::Max(hi, centre(items_[i]));
    }
    const Vector3 spread = hi - lo;
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
    const auto begin = items_.begin() + first;
    // Only a partition around the middle is needed, not a full sort. Splitting by count keeps both
    // halves non-empty even when all centres coincide: 5 items become 2 and 3.
    std::nth_element(begin, begin + count / 2, begin + count,
                     [&](std::uint32_t a, std::uint32_t b) { return centre(a)[axis] < centre(b)[axis]; });
    BuildNode(boxes, first, count / 2, index);
    const std::uint32_t right = BuildNode(boxes, first + count / 2, count - count / 2, index);
    nodes_[index].right = right;
    return index;
}

bool BoxTree::RefitNode(std::span<const Box> boxes, std::uint32_t index) {
    Node& node = nodes_[index];
    Box box;
    if (node.count > 0) {
        box = boxes[items_[node.first]];
        for (std::uint32_t i = node.first + 1; i < node.first + node.count; ++i) {
            box.lo = Vector3::Min(box.lo, boxes[items_[i]].lo);
            box.hi = Vector3::Max(box.hi, boxes[items_[i]].hi);
        }
    } else {
        const Box& a = nodes_[index + 1].box;
        const Box& b = nodes_[node.right].box;
        box = {Vector3::Min(a.lo, b.lo), Vector3::Max(a.hi, b.hi)};
    }
    // An unchanged box cannot alter its ancestors, so false ends the climb in Refit.
    if (box.lo == node.box.lo && box.hi == node.box.hi) return false;
    surface_ += Surface(box) - Surface(node.box);
    node.box = box;
    return true;
}

void BoxTree::RefitAll(std::span<const Box> boxes) {
    // Children come after their parent, so one pass from the back sees every child first.
    for (std::size_t n = nodes_.size(); n-- > 0;) RefitNode(boxes, static_cast<std::uint32_t>(n));
    // Summed afresh, which also discards rounding gathered by the differences RefitNode adds.
    surface_ = 0;
    for (const Node& node : nodes_) surface_ += Surface(node.box);
}

float BoxTree::Refit(std::span<const Box> boxes, std::span<const std::uint32_t> changed) {
    // Past a point, one pass over every node is cheaper than a walk up from each change.
    if (changed.size() * 8 > nodes_.size()) {
        RefitAll(boxes);
        return surface_;
    }
    for (std::uint32_t item : changed) {
        if (item >= leafOf_.size()) continue;
        // An item outside the tree maps to None and ends the loop at once; the root's parent is
        // None too.
        for (std::uint32_t node = leafOf_[item]; node != None && RefitNode(boxes, node); node = parents_[node]) {
        }
    }
    return surface_;
}

BoxTree::Slabs::Slabs(Vector3 origin_, Vector3 direction) : origin(origin_) {
    for (int axis = 0; axis < 3; ++axis) {
        parallel[axis] = direction[axis] == 0.0f;
        // The 0 is a placeholder: Enters checks parallel first and never multiplies by it.
        inverse[axis] = parallel[axis] ? 0.0f : 1.0f / direction[axis];
    }
}

bool BoxTree::Slabs::Enters(const Box& box, float limit, float& enter) const {
    // The interval starts as 0 to limit, so boxes behind the origin or beyond limit end up empty
    // and are rejected.
    float from = 0, to = limit;
    for (int axis = 0; axis < 3; ++axis) {
        if (parallel[axis]) {
            if (origin[axis] < box.lo[axis] || origin[axis] > box.hi[axis]) return false;
            continue;
        }
        float t0 = (box.lo[axis] - origin[axis]) * inverse[axis];
        float t1 = (box.hi[axis] - origin[axis]) * inverse[axis];
        if (t0 > t1) std::swap(t0, t1);
        from = std::max(from, t0);
        to = std::min(to, t1);
        if (from > to) return false;
    }
    enter = from;
    return true;
}

}  // namespace Engine
