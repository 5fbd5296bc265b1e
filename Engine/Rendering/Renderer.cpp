#include "Engine/Rendering/Renderer.h"

namespace Engine {

Renderer::MaterialSlot::MaterialSlot(const MaterialSlot& other)
    : material(other.owned && other.IsUsable() ? std::make_shared<Material>(*other.material) : other.material),
      owned(other.owned) {}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return material_.IsUsable() ? material_.material : nullptr;
}

std::vector<std::shared_ptr<Material>> Renderer::GetSharedMaterials() const {
    if (auto material = GetSharedMaterial()) return {std::move(material)};
    return {};
}

const Material* Renderer::PeekSharedMaterial() const {
    return material_.IsUsable() ? material_.material.get() : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_.material = std::move(material);
    material_.owned = false;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_.material = std::move(material);
    material_.owned = true;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!material_.IsUsable()) return nullptr;
    // Once owned, whether by an earlier call or by SetMaterial, the same instance is returned
    // without another copy.
    if (!material_.owned) {
        auto own = std::make_shared<Material>(*material_.material);
        own->SetName(material_.material->GetName() + " (Instance)");
        material_.material = std::move(own);
        material_.owned = true;
    }
    return material_.material;
}

Color Renderer::GetDrawColor() const {
    const Material* material = PeekSharedMaterial();
    if (material == nullptr) return Color::White;
    const MaterialPropertyBlock* overrides = overrides_->Find();
    if (overrides == nullptr) return material->GetColor();
    const std::string& main = material->GetShader().GetMainColorProperty();
    return !main.empty() && overrides->HasColor(main) ? overrides->GetColor(main) : material->GetColor();
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    const MaterialPropertyBlock* overrides = overrides_->Find();
    block = overrides != nullptr ? *overrides : MaterialPropertyBlock();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (block.IsEmpty())
        overrides_->Reset();
    else
        overrides_->Get() = block;
}

}  // namespace Engine
