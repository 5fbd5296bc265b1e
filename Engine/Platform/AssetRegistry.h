#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Engine/Core/Object.h"

namespace Engine {

// The authored configuration objects (data sources, visualization configurations): named Objects,
// held here and alive across scene loads until destroyed or reset. Found by name and type; a
// destroyed asset is gone from every search and reads as unset through its handles.
class AssetRegistry {
public:
    // Creates an asset, named, and keeps it.
    template <typename T, typename... Args>
    static T& Create(std::string name, Args&&... args) {
        static_assert(std::is_base_of_v<Object, T>, "assets derive from Engine::Object");
        auto asset = std::make_unique<T>(std::forward<Args>(args)...);
        asset->SetName(std::move(name));
        T& added = *asset;
        Add(std::move(asset));
        return added;
    }
    static Object& Add(std::unique_ptr<Object> asset);

    // The first asset, in the order added, of type T (or derived) and exactly this name.
    template <typename T>
    static T* Find(std::string_view name) {
        for (Object* asset : Live())
            if (auto* typed = dynamic_cast<T*>(asset); typed != nullptr && asset->GetName() == name) return typed;
        return nullptr;
    }
    template <typename T>
    static T* FindFirst() {
        for (Object* asset : Live())
            if (auto* typed = dynamic_cast<T*>(asset)) return typed;
        return nullptr;
    }
    template <typename T>
    static std::vector<T*> FindAll() {
        std::vector<T*> found;
        for (Object* asset : Live())
            if (auto* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
        return found;
    }

    static std::size_t Count() { return Live().size(); }
    // Destroys every asset (a test reset).
    static void Reset();

private:
    // The living assets in the order added; frees the destroyed ones first.
    static std::vector<Object*> Live();
};

}  // namespace Engine
