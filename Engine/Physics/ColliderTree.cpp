#include "Engine/Physics/ColliderTree.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Rendering/Mesh.h"

namespace Engine::Detail {

namespace {

// How much looser than when built a refitted tree may grow (by the total surface of its nodes)
// before it is built again.
constexpr float LoosenessLimit = 2.0f;

constexpr float Infinity = std::numeric_limits<float>::infinity();
// A box the trees leave out.
constexpr BoxTree::Box Nowhere{Vector3(Infinity, Infinity, Infinity), Vector3(Infinity, Infinity, Infinity)};

// Callers pass finite boxes only: the infinite hi of Nowhere would stretch the result without end.
void Grow(BoxTree::Box& box, const BoxTree::Box& other) {
    box.lo = Vector3::Min(box.lo, other.lo);
    box.hi = Vector3::Max(box.hi, other.hi);
}

// Reading a world pose is what makes a transform tell its components of its next change.
void ReadWorldPose(const Transform& transform) { (void)transform.GetPosition(); }

// Builds a tree over the finite boxes; returns its surface.
float BuildOver(BoxTree& tree, const std::vector<BoxTree::Box>& boxes) {
    // Boxes left out keep their place in the array, so an index in the tree is also the member's
    // or group's number.
    std::vector<std::uint32_t> held;
    held.reserve(boxes.size());
    for (std::uint32_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].IsFinite()) held.push_back(i);
    return tree.Build(boxes, std::move(held));
}

}  // namespace

ColliderTree& ColliderTree::Current() {
    // Never destroyed: colliders freed at exit, after the statics, still leave it.
    static auto* tree = new ProcessStatic<ColliderTree>();
    return **tree;
}

// Turns the slot's group number + 1 back into an index (3 means groups_[2]). The member found
// there must be this very collider; a slot that points past the end or at another one counts as
// not held.
bool ColliderTree::Find(const Collider& collider, Place& place) const {
    const ColliderSlot slot = *collider.treeSlot_;
    if (slot.group == 0 || slot.group > groups_.size()) return false;
    const Group& group = *groups_[slot.group - 1];
    if (slot.member >= group.members.size() || group.members[slot.member].collider != &collider) return false;
    place = {slot.group - 1, slot.member};
    return true;
}

// The due flag keeps a group from being listed twice in due_, however many of its members change.
void ColliderTree::MakeDue(std::uint32_t group) {
    if (groups_[group]->due) return;
    groups_[group]->due = true;
    due_.push_back(group);
}

// Sends the group back to polling from its first member. Dropping the told members loses nothing,
// because with readMembers at 0 the next RefreshGroup compares every member anyway.
void ColliderTree::StartWatching(Group& group) {
    group.listening = false;
    group.calmCasts = 0;
    group.readMembers = 0;
    group.toldMembers.clear();
}

void ColliderTree::Add(const Collider& collider) {
    Place place;
    if (Find(collider, place)) return;
    const std::uint32_t index = GroupFor(collider.GetSceneObject().GetParent());
    Group& group = *groups_[index];
    Member member;
    member.collider = &collider;
    member.transform = &collider.GetTransform();
    group.members.push_back(std::move(member));
    group.boxes.push_back(Nowhere);
    *collider.treeSlot_ = {index + 1, static_cast<std::uint32_t>(group.members.size() - 1)};
    group.rebuild = true;
    // Its world pose may never have been read: it may change without telling.
    StartWatching(group);
    MakeDue(index);
}

std::uint32_t ColliderTree::GroupFor(const SceneObject* anchor) {
    // Each anchor has one group, so the last one found is the map's answer when its anchor matches.
    if (lastGroup_ < groups_.size() && groups_[lastGroup_]->anchor == anchor) return lastGroup_;
    const auto [entry, created] = groupOf_.try_emplace(anchor, static_cast<std::uint32_t>(groups_.size()));
    if (created) {
        groups_.push_back(NewGroup());
        groups_.back()->anchor = anchor;
        groupBoxes_.push_back(Nowhere);
        rebuild_ = true;
    }
    lastGroup_ = entry->second;
    return lastGroup_;
}

void ColliderTree::Remove(const Collider& collider) {
    Place place;
    if (!Find(collider, place)) return;
    Group& group = *groups_[place.group];
    const auto last = static_cast<std::uint32_t>(group.members.size() - 1);
    // The last member fills the gap to keep the arrays dense: removing member 1 of 4 moves member
    // 3 to place 1, and its slot must be told so or Find would no longer recognise it.
    if (place.member != last) {
        group.members[place.member] = std::move(group.members[last]);
        group.boxes[place.member] = group.boxes[last];
        group.members[place.member].collider->treeSlot_->member = place.member;
    }
    group.members.pop_back();
    group.boxes.pop_back();
    *collider.treeSlot_ = {};
    if (group.members.empty()) {
        RemoveGroup(place.group);
        return;
    }
    group.rebuild = true;
    // The members that were told, or read, are numbered differently now.
    StartWatching(group);
    MakeDue(place.group);
}

std::unique_ptr<ColliderTree::Group> ColliderTree::NewGroup() {
    auto group = std::make_unique<Group>();
    if (spareMembers_.capacity() > 0) {
        group->members = std::exchange(spareMembers_, {});
        group->boxes = std::exchange(spareBoxes_, {});
    }
    return group;
}

void ColliderTree::RemoveGroup(std::uint32_t group) {
    groupOf_.erase(groups_[group]->anchor);
    // Empty by now; its lists keep their room for the next group, unless a larger one's is kept.
    if (Group& gone = *groups_[group]; gone.members.capacity() > spareMembers_.capacity()) {
        spareMembers_ = std::move(gone.members);
        spareBoxes_ = std::move(gone.boxes);
        spareMembers_.clear();
        spareBoxes_.clear();
    }
    const auto last = static_cast<std::uint32_t>(groups_.size() - 1);
    if (group != last) {
        groups_[group] = std::move(groups_[last]);
        groupBoxes_[group] = groupBoxes_[last];
        groupOf_[groups_[group]->anchor] = group;
        for (const Member& member : groups_[group]->members) member.collider->treeSlot_->group = group + 1;
    }
    groups_.pop_back();
    groupBoxes_.pop_back();
    rebuild_ = true;
    due_.clear();
    for (std::uint32_t i = 0; i < groups_.size(); ++i)
        if (groups_[i]->due) due_.push_back(i);
}

void ColliderTree::MarkMoved(const Collider& collider) {
    Place place;
    if (!Find(collider, place)) return;
    Group& group = *groups_[place.group];
    group.members[place.member].transform = &collider.GetTransform();
    group.toldMembers.push_back(place.member);
    MakeDue(place.group);
}

void ColliderTree::MarkReshaped(const Collider& collider) {
    Place place;
    if (!Find(collider, place)) return;
    groups_[place.group]->members[place.member].reshaped = true;
    MakeDue(place.group);
}

// Boxes are kept in the parent's space, so a new parent means another group and a fresh
// measurement. A collider that is not in the tree stays out of it.
void ColliderTree::Regroup(const Collider& collider) {
    Place place;
    if (!Find(collider, place) || groups_[place.group]->anchor == collider.GetSceneObject().GetParent()) return;
    Remove(collider);
    Add(collider);
}

// The pose is relative to the parent, so motion of the parent does not show up as a change of the
// member.
ColliderTree::Pose ColliderTree::Pose::Of(const Transform& transform) {
    return {transform.GetLocalPosition(), transform.GetLocalRotation(), transform.GetLocalScale()};
}

// Comparing bytes lets a pose with a NaN equal itself, so it is not measured again each time. 0
// and -0 count as different, which costs no more than an extra measurement. The assertion rules
// out padding, whose bytes could differ at random.
bool ColliderTree::Pose::operator==(const Pose& other) const {
    static_assert(sizeof(Pose) == 10 * sizeof(float), "a pose is compared as its ten floats");
    return std::memcmp(this, &other, sizeof(Pose)) == 0;
}

// Measures the member's box again if its pose, shape or mesh version changed, and returns whether
// it did. The caller puts the index in changed_, from which Fit refits the tree.
bool ColliderTree::Update(Group& group, std::uint32_t index) {
    Member& member = group.members[index];
    const Pose pose = Pose::Of(*member.transform);
    if (member.measured && !member.reshaped && pose == member.pose) {
        if (!member.hasMesh) return false;
        // A dropped mesh marked the collider reshaped; one still held may have been edited.
        const std::shared_ptr<const Mesh> mesh = member.mesh.lock();
        if (mesh == nullptr || mesh->GetVersion() == member.meshVersion) return false;
    }
    member.pose = pose;
    member.measured = true;
    member.reshaped = false;
    const std::shared_ptr<const Mesh> mesh = member.collider->ShapeMesh();
    member.mesh = mesh;
    member.meshVersion = mesh != nullptr ? mesh->GetVersion() : 0;
    member.hasMesh = mesh != nullptr;
    // listedMesh keeps a member from entering meshMembers twice when it is measured again.
    if (member.hasMesh && !member.listedMesh) {
        member.listedMesh = true;
        group.meshMembers.push_back(index);
    }
    const bool wasFinite = group.boxes[index].IsFinite();
    // The local pose carries the shape into the parent's space: a unit cube at x = 3, unrotated
    // and unscaled, spans 2.5 to 3.5 in x before padding.
    const Bounds box = member.collider->ShapeBounds(Matrix4x4::TRS(pose.position, pose.rotation, pose.scale));
    group.boxes[index] = BoxTree::Box::Padded(box.Min(), box.Max());
    // A box that became finite or not changes which members the tree holds.
    if (group.boxes[index].IsFinite() != wasFinite) group.rebuild = true;
    return true;
}

// Brings the group's tree and box in line with the member boxes and returns whether the group's
// box may have changed. A build makes the box tight again; between builds it only grows, so a
// member moving about inside it leaves the top tree alone.
bool ColliderTree::Fit(Group& group) {
    if (group.rebuild) {
        group.builtSurface = BuildOver(group.tree, group.boxes);
        // Removals renumber members, so the list is made anew here. Until then a readMembers of 0
        // keeps RefreshGroup from following its old indices.
        group.meshMembers.clear();
        group.empty = true;
        for (std::uint32_t i = 0; i < group.members.size(); ++i) {
            Member& member = group.members[i];
            member.listedMesh = member.hasMesh;
            if (member.hasMesh) group.meshMembers.push_back(i);
            if (!group.boxes[i].IsFinite()) continue;
            if (group.empty) group.box = group.boxes[i];
            Grow(group.box, group.boxes[i]);
            group.empty = false;
        }
        group.rebuild = false;
        return true;
    }
    if (changed_.empty()) return false;
    // With a built surface of 100, a refit to 200 is kept and one to 201 leads to a build. The
    // second call takes the branch above, so this recurses only once.
    if (group.tree.Refit(group.boxes, changed_) > LoosenessLimit * group.builtSurface) {
        group.rebuild = true;
        return Fit(group);
    }
    const BoxTree::Box before = group.box;
    for (std::uint32_t index : changed_)
        if (group.boxes[index].IsFinite()) Grow(group.box, group.boxes[index]);
    return !(group.box.lo == before.lo && group.box.hi == before.hi);
}

// Returns whether worldBox was written; otherwise the caller's box still holds.
bool ColliderTree::RefreshGroup(Group& group, BoxTree::Box& worldBox) {
    changed_.clear();
    // A listening group's anchor can only have moved if members were told.
    bool anchorMoved = false;
    if (group.rebuild || !group.listening || !group.toldMembers.empty()) {
        const Matrix4x4 toWorld = group.anchor != nullptr ? group.anchor->GetTransform().GetLocalToWorldMatrix()
                                                          : Matrix4x4::Identity;
        // A rebuild also passes, so that a new group gets its toLocal and usable even if its
        // anchor's matrix equals the one the group started with.
        if (!(toWorld == group.toWorld) || group.rebuild) {
            anchorMoved = !(toWorld == group.toWorld);
            group.toWorld = toWorld;
            group.toLocal = group.anchor != nullptr ? group.anchor->GetTransform().GetWorldToLocalMatrix()
                                                    : Matrix4x4::Identity;
            // An anchor scaled by (1, 0, 1) has determinant 0 and no inverse to carry a ray into
            // the group's space; such a group is placed Nowhere below.
            const float determinant = toWorld.Determinant();
            group.usable = toWorld.IsFinite() && group.toLocal.IsFinite() && std::isfinite(determinant) &&
                           determinant != 0.0f;
        }
    }
    // Members moved along with the anchor now change without telling.
    if (anchorMoved) StartWatching(group);

    const auto size = static_cast<std::uint32_t>(group.members.size());
    // Edits of a mesh tell nobody. (Members not read yet are all looked at below.)
    for (std::uint32_t index : group.meshMembers)
        if (index < group.readMembers && Update(group, index)) changed_.push_back(index);
    // Told members are read again so they tell of their next change too.
    for (std::uint32_t index : group.toldMembers) {
        if (Update(group, index)) changed_.push_back(index);
        ReadWorldPose(*group.members[index].transform);
    }
    group.toldMembers.clear();
    if (!group.listening) {
        // Those not read yet may have changed without telling.
        for (std::uint32_t index = group.readMembers; index < size; ++index) {
            // The common case first, without a call: nothing changed.
            const Member& member = group.members[index];
            if (member.measured && !member.reshaped && !member.hasMesh && Pose::Of(*member.transform) == member.pose)
                continue;
            if (Update(group, index)) changed_.push_back(index);
        }
        // Only passes without anchor motion count as calm. From then on each pass reads at most
        // ReadsPerCast more members, which spreads the cost: at 4 a pass, ten members would take
        // three. The reads come after the comparison above, so a change made before a member's
        // first read is still seen.
        if (!anchorMoved && ++group.calmCasts >= CalmCasts) {
            for (std::uint32_t n = 0; n < ReadsPerCast && group.readMembers < size; ++n)
                ReadWorldPose(*group.members[group.readMembers++].transform);
            group.listening = group.readMembers == size;
        }
    }

    const bool boxChanged = Fit(group);
    if (!boxChanged && !anchorMoved) return false;
    // Members may exist and still all lack a finite box, which leaves the group empty.
    if (!group.usable || group.empty) {
        worldBox = Nowhere;
        return true;
    }
    // Bounds takes center and size: corners (0, 0, 0) and (4, 2, 2) become center (2, 1, 1) and
    // size (4, 2, 2).
    const Bounds local((group.box.lo + group.box.hi) * 0.5f, group.box.hi - group.box.lo);
    const Bounds world = local.TransformedBy(group.toWorld);
    worldBox = BoxTree::Box::Padded(world.Min(), world.Max());
    return true;
}

void ColliderTree::Refresh() {
    if (due_.empty() && !rebuild_) return;
    // The swap lets MakeDue fill due_ for the next Refresh while this one walks working_.
    working_.swap(due_);
    due_.clear();
    changedGroups_.clear();
    for (std::uint32_t index : working_) {
        Group& group = *groups_[index];
        // Cleared before the MakeDue below, which would otherwise skip the group.
        group.due = false;
        const bool wasFinite = groupBoxes_[index].IsFinite();
        if (RefreshGroup(group, groupBoxes_[index])) {
            // The top tree holds finite boxes only, so a group that enters or leaves Nowhere calls
            // for a build, not a refit.
            if (groupBoxes_[index].IsFinite() != wasFinite) rebuild_ = true;
            changedGroups_.push_back(index);
        }
        // Polled groups and those with meshes can change without a report, so they stay due. A
        // listening group without meshes costs nothing until something marks it.
        if (!group.listening || !group.meshMembers.empty()) MakeDue(index);
    }
    working_.clear();
    if (!rebuild_ && !changedGroups_.empty() && tree_.Refit(groupBoxes_, changedGroups_) > LoosenessLimit * builtSurface_)
        rebuild_ = true;
    // Reached with no group due as well, after a whole group was removed.
    if (rebuild_) {
        builtSurface_ = BuildOver(tree_, groupBoxes_);
        rebuild_ = false;
    }
}

}  // namespace Engine::Detail
