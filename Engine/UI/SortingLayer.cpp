#include "Engine/UI/SortingLayer.h"

#include <vector>

#include "Engine/Platform/ProcessStatic.h"

namespace Engine {

namespace {

// Ids are places in this list: the drawing order is the order of adding.
struct Layers {
    std::vector<std::string> names{"Default"};
};

Layers& All() {
    static ProcessStatic<Layers> layers;
    return *layers;
}

}  // namespace

int SortingLayer::Add(std::string_view name) {
    if (const int present = NameToId(name); present >= 0) return present;
    All().names.emplace_back(name);
    return static_cast<int>(All().names.size()) - 1;
}

int SortingLayer::Value(int id) { return id >= 0 && id < static_cast<int>(All().names.size()) ? id : 0; }

int SortingLayer::NameToId(std::string_view name) {
    const auto& names = All().names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

}  // namespace Engine
