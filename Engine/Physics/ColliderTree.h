#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Math/BoxTree.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

class Collider;
class Mesh;
class SceneObject;
class Transform;

namespace Detail {

// The enabled colliders in a two-level bounding-volume tree, so that a ray cast tests only the
// colliders whose boxes it meets, and moving a parent of many colliders stays cheap.
//
// Colliders are grouped by their object's parent (the roots of the scene form one group). A group
// keeps its members' boxes in the parent's space, in a tree of its own, and carries the parent's
// world matrix; the upper tree holds the groups' world boxes. When the parent or anything above it
// moves, only the group's box moves with it; its members' boxes stay as they are.
//
// A transform tells its components of a change only once after its world pose was last read, so a
// group learns of changes in one of two ways:
// - Listening: every member's world pose has been read since its last change, so every change tells
//   its member. A cast measures the told members again and reads them, so they tell again; if the
//   parent itself moved, the group starts watching instead.
// - Watching: each cast compares the parent's world matrix, and the local pose of each member not
//   read since the parent last moved, with those its boxes were measured at. Reading no member
//   keeps a moving parent cheap: members not read are not told again, so the engine's walk below the
//   parent stops at them. Once the parent has kept still for CalmCasts casts the group reads its
//   members, a batch per cast, and listens again when all are read.
// New groups and groups whose members came or went start watching. Meshes are checked for edits at
// every cast. Colliders whose boxes are not finite, and groups under a parent that is flat (a zero
// scale) or not finite, stay out of the trees: they cannot be hit.
class ColliderTree {
public:
    // Process-wide; Runtime::Reset empties it.
    static ColliderTree& Current();

    void Add(const Collider& collider);
    void Remove(const Collider& collider);
    // The collider's pose or a parent's changed.
    void MarkMoved(const Collider& collider);
    // A setting of its shape, or its mesh, changed.
    void MarkReshaped(const Collider& collider);
    // Its object, or one above it, got a new parent.
    void Regroup(const Collider& collider);

    // Calls visit(collider) for the colliders whose boxes the ray (unit direction) meets no farther
    // than the limit; visit returns the limit from then on (see BoxTree).
    template <typename Visit>
    void Walk(Vector3 origin, Vector3 direction, float limit, Visit&& visit);

    // Casts with its parent still after which a watching group starts reading its members. Watching
    // costs a cast one comparison of a local pose per member; reading a member costs many times
    // that, and is wasted if the parent moves again.
    static constexpr int CalmCasts = 128;
    // Members whose world poses one cast reads while a calm group goes back to listening.
    static constexpr std::uint32_t ReadsPerCast = 512;

private:
    // A local pose, compared bit for bit: any change at all is measured again.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        static Pose Of(const Transform& transform);
        bool operator==(const Pose& other) const;
    };

    struct Member {
        const Collider* collider = nullptr;
        // The collider's transform, taken again whenever it tells (a replaced transform tells).
        const Transform* transform = nullptr;
        // The local pose and the mesh version its box was measured at.
        Pose pose;
        // Not owned: the collider may drop its mesh, which then dies before the next cast.
        std::weak_ptr<const Mesh> mesh;
        std::uint64_t meshVersion = 0;
        bool hasMesh = false;
        bool listedMesh = false;
        bool measured = false;
        bool reshaped = false;
    };

    struct Group {
        // The parent of every member; nullptr for the scene's roots.
        const SceneObject* anchor = nullptr;
        std::vector<Member> members;
        // boxes[i] is the box of members[i], in the anchor's space.
        std::vector<BoxTree::Box> boxes;
        BoxTree tree;
        float builtSurface = 0;
        // Around every member's box that is finite (none: empty); grown as members move, exact again
        // when the tree is built.
        BoxTree::Box box{};
        bool empty = true;
        Matrix4x4 toWorld = Matrix4x4::Identity;
        Matrix4x4 toLocal = Matrix4x4::Identity;
        // toWorld is finite and not flat, so rays can be carried into the anchor's space.
        bool usable = true;
        // Members came or went: the member numbers in the lists below are stale.
        bool rebuild = true;
        bool listening = false;
        int calmCasts = 0;
        // Watching: the members [0, readMembers) have had their world poses read since the anchor
        // last moved, so they tell of their changes again.
        std::uint32_t readMembers = 0;
        // Members told of a change since the last cast.
        std::vector<std::uint32_t> toldMembers;
        std::vector<std::uint32_t> meshMembers;
        // Listed in due_.
        bool due = false;
    };

    // Where the tree keeps a collider.
    struct Place {
        std::uint32_t group;
        std::uint32_t member;
    };
    // False when the tree does not hold the collider (also after a reset emptied it).
    bool Find(const Collider& collider, Place& place) const;
    void MakeDue(std::uint32_t group);
    // The group of the colliders under anchor, made when there is none.
    std::uint32_t GroupFor(const SceneObject* anchor);
    void RemoveGroup(std::uint32_t group);
    // A group with the room of the last large one to empty.
    std::unique_ptr<Group> NewGroup();

    void Refresh();
    // Brings a group's members and its world box up to date; true when the world box changed.
    bool RefreshGroup(Group& group, BoxTree::Box& worldBox);
    // Measures a member again when its local pose, its shape or its mesh changed; true when it did.
    static bool Update(Group& group, std::uint32_t member);
    static void StartWatching(Group& group);
    // Builds the group's tree again, or refits it over the changed members; true when the group's
    // box changed.
    bool Fit(Group& group);

    std::vector<std::unique_ptr<Group>> groups_;
    // groupBoxes_[i] is the world box of groups_[i].
    std::vector<BoxTree::Box> groupBoxes_;
    BoxTree tree_;
    float builtSurface_ = 0;
    bool rebuild_ = true;
    std::unordered_map<const SceneObject*, std::uint32_t> groupOf_;
    // The group GroupFor found last: a chart adds its thousands of boxes under one parent in a row.
    std::uint32_t lastGroup_ = ~std::uint32_t{0};
    // The groups the next cast looks at: told, reshaped, rebuilt, watching or holding meshes.
    std::vector<std::uint32_t> due_;
    // Scratch lists of one cast.
    std::vector<std::uint32_t> working_;
    std::vector<std::uint32_t> changed_;
    std::vector<std::uint32_t> changedGroups_;
    // The emptied lists of the largest group gone since: a chart's boxes go and come by the ten
    // thousand, and growing lists that long again, or freeing them, costs more than keeping them.
    std::vector<Member> spareMembers_;
    std::vector<BoxTree::Box> spareBoxes_;
};

template <typename Visit>
void ColliderTree::Walk(Vector3 origin, Vector3 direction, float limit, Visit&& visit) {
    Refresh();
    tree_.Walk(groupBoxes_, origin, direction, limit, [&](std::uint32_t index) {
        const Group& group = *groups_[index];
        // An affine map keeps the ray's parameter, so the limit holds in the anchor's space too.
        group.tree.Walk(group.boxes, group.toLocal.MultiplyPoint3x4(origin), group.toLocal.MultiplyVector(direction),
                        limit, [&](std::uint32_t member) { return limit = visit(*group.members[member].collider); });
        return limit;
    });
}

}  // namespace Detail
}  // namespace Engine
