#pragma once

#include <memory>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/SideBlock.h"
#include "Engine/Math/Bounds.h"
#include "Engine/Math/Color.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Rendering/MaterialPropertyBlock.h"

namespace Engine {

enum class ShadowCastingMode { Off, On };

// The base of the components that draw something: one material, per-renderer colour overrides,
// shadow settings, and its world bounds. Drawn while enabled on an active object (the component's
// enabled flag).
//
// The material is shared with the renderers and clones that were given the same one until
// GetMaterial is first called: that gives this renderer a copy of its own, so changing it never
// changes how another renderer looks. A clone of a renderer that has its own copy gets a copy of
// that copy: the two never share an instance.
//
//   renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Lit")));
//   renderer.GetMaterial()->SetColor(Color::Red);   // this renderer only
//
// SetMaterial hands over a material made for this renderer alone: it is its own from the start,
// with nothing copied.
class Renderer : public Component {
public:
    using EnabledLists = ComponentList<Renderer>;

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // The material as given, perhaps shared; nullptr when there is none or it was destroyed.
    std::shared_ptr<Material> GetSharedMaterial() const;
    // The same without taking a share, for a look at it now (the draw walk reads thousands a frame).
    const Material* PeekSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Every material as given, one per slot, for handing the look to another renderer. A renderer here
    // has one slot: the list holds the shared material, or nothing when GetSharedMaterial has none.
    std::vector<std::shared_ptr<Material>> GetSharedMaterials() const;
    // Makes material this renderer's own (nullptr: none). Whoever else holds it shares its changes;
    // a clone of this renderer gets a copy.
    void SetMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use; nullptr without one.
    std::shared_ptr<Material> GetMaterial();

    // Copies the overrides into block (replacing what it held).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    // An empty block removes every override. A clone starts without overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    bool HasPropertyBlock() const { return overrides_->Find() != nullptr; }

    // The colour it is drawn in: the override of its shader's main colour property over the
    // material's main colour; white without a material.
    Color GetDrawColor() const;

    // The world box around what it draws, also while the object or the renderer is inactive. A
    // transform that is not finite gives a box that is not finite.
    virtual Bounds GetBounds() const = 0;

protected:
    Renderer() = default;

private:
    // The material and whether it is this renderer's own. Copying the slot of an own material copies
    // the material as well, so a clone takes a shared material along and an own one by value.
    struct MaterialSlot {
        std::shared_ptr<Material> material;
        bool owned = false;

        MaterialSlot() = default;
        MaterialSlot(const MaterialSlot& other);
        MaterialSlot& operator=(const MaterialSlot&) = delete;
        bool IsUsable() const { return material != nullptr && material->IsAlive(); }
    };

    MaterialSlot material_;
    // Few renderers have overrides: kept apart, and only while not empty.
    Transient<SideBlock<MaterialPropertyBlock>> overrides_;
};

}  // namespace Engine
