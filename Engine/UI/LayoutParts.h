#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class SceneObject;

// The layout components of one object, sorted out once: layouts ask for them object by object,
// frame after frame. Held by the object's RectTransform and sorted out again whenever the object's
// components differ from the last time. Enabled flags are read live.
class LayoutParts {
public:
    LayoutParts() = default;
    // A copy belongs to another object, a clone: it starts unsorted, knowing where the original's parts
    // stand among its components, and takes the clone's components at those places as long as the
    // clone's components are still the copies of the original's (rows and cards are cloned by the
    // thousand; a sorting casts every component four ways).
    LayoutParts(const LayoutParts& other);
    LayoutParts& operator=(const LayoutParts&) = delete;
    ~LayoutParts();

    template <typename T>
    struct Entry {
        const Component* component;
        T* part;
    };

    // Some of the parts, read from their slots: each a component and where its part sits in it. Read
    // as an entry (an interface's), or as the part alone (a component type's).
    template <typename T, typename Value = Entry<T>>
    class List {
    public:
        class Iterator {
        public:
            Iterator(Component* const* component, const std::int32_t* offset) : component_(component), offset_(offset) {}
            Value operator*() const { return Read(*component_, *offset_); }
            Iterator& operator++() {
                ++component_;
                ++offset_;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return component_ != other.component_; }

        private:
            Component* const* component_;
            const std::int32_t* offset_;
        };

        List(Component* const* components, const std::int32_t* offsets, std::size_t size)
            : components_(components), offsets_(offsets), size_(size) {}
        Iterator begin() const { return {components_, offsets_}; }
        Iterator end() const { return {components_ + size_, offsets_ + size_}; }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        Value operator[](std::size_t index) const { return Read(components_[index], offsets_[index]); }

    private:
        static Value Read(Component* component, std::int32_t offset) {
            T* part = reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
            if constexpr (std::is_same_v<Value, Entry<T>>)
                return Value{component, part};
            else
                return part;
        }

        Component* const* components_;
        const std::int32_t* offsets_;
        std::size_t size_;
    };

    // An object's parts in slots: the elements, then the controllers (fitters, which set their own
    // rectangle, first, then groups), then the layout elements, each slot a component and its part's
    // offset in it, so that a rectangle carries them in 72 bytes. Room for what a cell, a row or a
    // label has (a group and a layout element as elements, the group, the layout element) without a
    // heap block.
    class Parts {
    public:
        Parts() = default;
        Parts(const Parts&) = delete;
        Parts& operator=(const Parts&) = delete;

        List<ILayoutElement> Elements() const { return Slice<ILayoutElement>(0, counts_[ElementSlots]); }
        List<ILayoutController> Controllers() const { return Slice<ILayoutController>(counts_[ElementSlots], counts_[ControllerSlots]); }
        List<LayoutElement, const LayoutElement*> LayoutElements() const {
            return Slice<LayoutElement, const LayoutElement*>(counts_[ElementSlots] + counts_[ControllerSlots], counts_[LayoutElementSlots]);
        }
        // The first layout group, or none.
        LayoutGroup* Group() const { return group_; }

    private:
        friend class LayoutParts;
        enum Kind { ElementSlots, ControllerSlots, LayoutElementSlots, Kinds };
        enum class End { Front, Back };
        static constexpr std::size_t Room = 4;
        // Every slot, once they outgrew the room.
        struct Spill {
            std::vector<Component*> components;
            std::vector<std::int32_t> offsets;
        };

        template <typename T, typename Value = Entry<T>>
        List<T, Value> Slice(std::size_t first, std::size_t count) const {
            return spill_ ? List<T, Value>(spill_->components.data() + first, spill_->offsets.data() + first, count)
                          : List<T, Value>(room_.data() + first, offsets_.data() + first, count);
        }
        std::size_t Size() const { return std::size_t{counts_[0]} + counts_[1] + counts_[2]; }
        // Keeps the heap block, if one was needed, for the next sorting out.
        void Clear();
        // Throws std::length_error past 65,535 parts of one kind.
        template <typename T>
        void Add(Kind kind, End end, Component* component, T* part);

        std::array<Component*, Room> room_{};
        std::array<std::int32_t, Room> offsets_{};
        std::unique_ptr<Spill> spill_;
        LayoutGroup* group_ = nullptr;
        std::array<std::uint16_t, Kinds> counts_{};
    };

    const Parts& Of(const SceneObject& object) const;

private:
    // Where the original's parts stand: four bits per place (elements, controllers, layout
    // elements, group), NoPlace for none.
    static constexpr std::uint32_t NoPlace = 0xF;
    static constexpr std::size_t Places = 8;
    void TakePlaces(const Parts& parts, const SceneObject& original);
    // From the places, when the object's components are the copies they were made as.
    bool TakeFromPlaces(const SceneObject& object) const;
    void Sort(const SceneObject& object) const;

    // Ended by hand: only parts that outgrew their room have a heap block to give back, and while no
    // object's did, an object ending (a clear ends thousands) reads none of its slots.
    union Storage {
        Storage() : parts() {}
        ~Storage() {}
        Parts parts;
    };
    // How many objects' parts outgrew their room and still hold their heap blocks.
    static std::size_t& Spilled();
    // Counts this object among them once its parts moved to the heap.
    void NoteSpill() const;

    mutable Storage storage_;
    // The object the parts were last sorted out for: a copy checks it before it reads the parts.
    mutable const SceneObject* object_ = nullptr;
    // The object's components version when they were sorted out; until then, in a copy taken from a
    // sorted original, the places of the original's parts.
    mutable std::uint32_t componentsVersion_ = 0;
    mutable bool sorted_ = false;
    mutable bool placed_ = false;
    mutable bool spilled_ = false;
    // The original's component count, when placed_.
    std::uint8_t componentCount_ = 0;
};

}  // namespace Engine
