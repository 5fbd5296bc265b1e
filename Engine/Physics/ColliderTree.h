#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Math/BoxTree.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Collider;
class Mesh;

namespace Detail {

// The enabled colliders in a bounding-volume tree over their world boxes, so that a ray cast tests
// only the colliders whose boxes it meets. The boxes are kept up to date lazily and cheaply: a
// collider marks itself when its pose or its shape changes (a mesh collider's mesh is also checked
// for edits), and the next query measures only the marked colliders again and refits the tree over
// them. The tree is built again when colliders came or went, or when refitting has made it markedly
// looser than it was when built. Colliders whose boxes are not finite stay out of it: they cannot be
// hit.
class ColliderTree {
public:
    // Process-wide; Runtime::Reset empties it.
    static ColliderTree& Current();

    void Add(const Collider& collider);
    void Remove(const Collider& collider);
    void MarkChanged(const Collider& collider);

    // Calls visit(collider) for the colliders whose boxes the ray (unit direction) meets no farther
    // than the limit, boxes met nearer first; visit returns the limit from then on (see BoxTree).
    template <typename Visit>
    void Walk(Vector3 origin, Vector3 direction, float limit, Visit&& visit) {
        Refresh();
        tree_.Walk(boxes_, origin, direction, limit, [&](std::uint32_t item) { return visit(*items_[item].collider); });
    }

private:
    struct Item {
        const Collider* collider = nullptr;
        bool marked = false;
        // Not owned: the collider may drop the mesh, which then dies before the next query.
        std::weak_ptr<const Mesh> mesh;
        bool hasMesh = false;
        std::uint64_t meshVersion = 0;
    };

    void Refresh();
    void Measure(std::uint32_t index);
    void Build();
    // The item of a collider the tree holds, or nullptr.
    Item* Find(const Collider& collider);

    // boxes_[i] is the box of items_[i].
    std::vector<Item> items_;
    std::vector<BoxTree::Box> boxes_;
    BoxTree tree_;
    std::vector<std::uint32_t> marked_;
    std::vector<std::uint32_t> meshItems_;
    bool rebuild_ = true;
    float builtSurface_ = 0;
};

}  // namespace Detail
}  // namespace Engine
