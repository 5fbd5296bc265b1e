#include "Engine/UI/TextRenderer.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/TextLabel.h"

namespace Engine {

Bounds TextRenderer::GetBounds() const {
    const Transform& transform = GetTransform();
    const TextLabel* label = GetComponent<TextLabel>();
    if (label == nullptr) return Bounds(transform.GetPosition(), Vector3::Zero);
    const TextLayout& layout = label->GetTextLayout();
    const ShapedText& shaped = layout.shaped;
    bool any = false;
    Vector2 min, max;
    for (std::size_t i = 0; i < shaped.lines.size() && i < layout.lineOrigins.size(); ++i) {
        if (shaped.lines[i].glyphs.empty()) continue;
        const Vector2 origin = layout.lineOrigins[i];
        const ShapedLine& line = shaped.lines[i];
        const Vector2 low{origin.x, origin.y + line.ascender - line.height};
        const Vector2 high{origin.x + line.width, origin.y + line.ascender};
        min = any ? Vector2::Min(min, low) : low;
        max = any ? Vector2::Max(max, high) : high;
        any = true;
    }
    if (!any) return Bounds(transform.GetPosition(), Vector3::Zero);
    return Bounds::FromMinMax(Vector3(min.x, min.y, 0), Vector3(max.x, max.y, 0))
        .TransformedBy(transform.GetLocalToWorldMatrix());
}

}  // namespace Engine
