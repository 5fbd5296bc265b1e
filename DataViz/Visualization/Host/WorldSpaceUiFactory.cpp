#include "DataViz/Visualization/Host/WorldSpaceUiFactory.h"

#include <algorithm>

#include "DataViz/Visualization/Host/ChartStyle.h"
#include "Engine/Core/Instantiate.h"
#include "Engine/Math/Rect.h"
#include "Engine/Platform/ProcessStatic.h"
#include "Engine/Rendering/Texture2D.h"
#include "Engine/UI/RectTransform.h"

namespace DataViz::Visualization {

namespace {

Engine::SceneObject* ObjectOf(Engine::Transform* parent) { return parent != nullptr ? &parent->GetSceneObject() : nullptr; }

// A clone of the template's object under parent with its local values, named objectName.
template <typename T>
T& CloneNamed(const T& original, Engine::Transform* parent, const std::string& objectName) {
    T& clone = Engine::Instantiate(original, ObjectOf(parent), Engine::ParentPose::KeepLocal);
    clone.GetSceneObject().SetName(objectName);
    return clone;
}

void SetSize(Engine::RectTransform& rect, Engine::Vector2 size) {
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
    rect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
}

}  // namespace

Engine::Canvas& WorldSpaceUiFactory::CreateCanvas(Engine::Transform* parent, Engine::Vector2 pixelSize, float worldWidth,
                                                  const std::string& objectName) {
    Engine::Canvas& canvas = CloneNamed(ChartStyle::CanvasTemplate(), parent, objectName);
    Engine::RectTransform& rect = canvas.GetRectTransform();
    rect.SetLocalPosition(Engine::Vector3::Zero);
    rect.SetLocalRotation(Engine::Quaternion::Identity);
    SetSize(rect, pixelSize);
    const float scale = worldWidth / std::max(pixelSize.x, 1.0f);
    rect.SetLocalScale({scale, scale, scale});
    return canvas;
}

Engine::Image& WorldSpaceUiFactory::CreateImage(Engine::Transform* parent, const std::string& objectName, Engine::Color color,
                                                Engine::Vector2 size, Engine::Vector2 anchoredPosition) {
    const Engine::Vector2 middle{0.5f, 0.5f};
    return CreateFromImageTemplate(ChartStyle::ImageTemplate(), parent, objectName, color, size, middle, anchoredPosition,
                                   middle);
}

Engine::UiTextLabel& WorldSpaceUiFactory::CreateText(Engine::Transform* parent, const std::string& objectName,
                                                     const std::string& text, float fontSize, Engine::Color color,
                                                     Engine::Vector2 size, Engine::Vector2 anchoredPosition) {
    return CreateFromTextTemplate(ChartStyle::TextTemplate(), parent, objectName, text, fontSize, color, size,
                                  anchoredPosition);
}

Engine::Image& WorldSpaceUiFactory::CreateFromImageTemplate(const Engine::Image& imageTemplate, Engine::Transform* parent,
                                                            const std::string& objectName, Engine::Color color,
                                                            Engine::Vector2 size, Engine::Vector2 pivot,
                                                            Engine::Vector2 anchoredPosition, Engine::Vector2 anchors) {
    Engine::Image& image = CloneNamed(imageTemplate, parent, objectName);
    Engine::RectTransform& rect = image.GetRectTransform();
    rect.SetAnchors(anchors, anchors);
    rect.SetPivot(pivot);
    SetSize(rect, size);
    rect.SetAnchoredPosition(anchoredPosition);
    if (!Engine::IsAlive(image.sprite.get())) image.sprite = WhiteSprite();
    image.color = color;
    return image;
}

Engine::UiTextLabel& WorldSpaceUiFactory::CreateFromTextTemplate(const Engine::UiTextLabel& textTemplate,
                                                                 Engine::Transform* parent, const std::string& objectName,
                                                                 const std::string& text, float fontSize,
                                                                 Engine::Color color, Engine::Vector2 size,
                                                                 Engine::Vector2 anchoredPosition) {
    Engine::UiTextLabel& label = CloneNamed(textTemplate, parent, objectName);
    Engine::RectTransform& rect = label.GetRectTransform();
    SetSize(rect, size);
    rect.SetAnchoredPosition(anchoredPosition);
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

std::shared_ptr<const Engine::Sprite> WorldSpaceUiFactory::WhiteSprite() {
    static Engine::ProcessStatic<std::shared_ptr<Engine::Sprite>> cached;
    std::shared_ptr<Engine::Sprite>& sprite = *cached;
    if (!Engine::IsAlive(sprite.get())) {
        const auto& white = Engine::Texture2D::White();
        sprite = Engine::Sprite::Create(white, Engine::Rect(0, 0, static_cast<float>(white->GetWidth()),
                                                            static_cast<float>(white->GetHeight())),
                                        {0.5f, 0.5f}, 100.0f);
        sprite->SetName("UiWhite");
    }
    return sprite;
}

}  // namespace DataViz::Visualization
