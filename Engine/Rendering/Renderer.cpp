#include "Engine/Rendering/Renderer.h"

namespace Engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return PeekSharedMaterial() != nullptr ? material_ : nullptr;
}

const Material* Renderer::PeekSharedMaterial() const {
    return material_ != nullptr && material_->IsAlive() ? material_.get() : nullptr;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (GetSharedMaterial() == nullptr) return nullptr;
    if (!*ownsMaterial_) {
        auto own = std::make_shared<Material>(*material_);
        own->SetName(material_->GetName() + " (Instance)");
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return material_;
}

Color Renderer::GetDrawColor() const {
    const Material* material = PeekSharedMaterial();
    if (material == nullptr) return Color::White;
    if (overrides_->IsEmpty()) return material->GetColor();
    const std::string& main = material->GetShader().GetMainColorProperty();
    return !main.empty() && overrides_->HasColor(main) ? overrides_->GetColor(main) : material->GetColor();
}

}  // namespace Engine
