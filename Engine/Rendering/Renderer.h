#pragma once

#include <memory>

#include "Engine/Core/Component.h"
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
// changes how another renderer looks.
//
//   renderer.SetSharedMaterial(std::make_shared<Material>(Shader::Find("Lit")));
//   renderer.GetMaterial()->SetColor(Color::Red);   // this renderer only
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
    // This renderer's own material, copied from the shared one on first use; nullptr without one.
    std::shared_ptr<Material> GetMaterial();

    // Copies the overrides into block (replacing what it held).
    void GetPropertyBlock(MaterialPropertyBlock& block) const { block = *overrides_; }
    // An empty block removes every override. A clone starts without overrides.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { *overrides_ = block; }
    bool HasPropertyBlock() const { return !overrides_->IsEmpty(); }

    // The colour it is drawn in: the override of its shader's main colour property over the
    // material's main colour; white without a material.
    Color GetDrawColor() const;

    // The world box around what it draws, also while the object or the renderer is inactive. A
    // transform that is not finite gives a box that is not finite.
    virtual Bounds GetBounds() const = 0;

protected:
    Renderer() = default;

private:
    // A clone shares the original's material until its own first GetMaterial.
    std::shared_ptr<Material> material_;
    // material_ is this renderer's own copy.
    Transient<bool> ownsMaterial_;
    Transient<MaterialPropertyBlock> overrides_;
};

}  // namespace Engine
