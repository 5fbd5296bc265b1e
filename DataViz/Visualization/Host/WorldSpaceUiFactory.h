#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Transform.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Visualization {

// World-space canvases, images and UI texts cloned from the chart style's templates under a parent
// (none: the scene's root). A missing style or template raises the style's error and creates nothing.
class WorldSpaceUiFactory {
public:
    // pixelSize pixels, scaled uniformly to worldWidth metres wide, at the parent's origin.
    static Engine::Canvas& CreateCanvas(Engine::Transform* parent, Engine::Vector2 pixelSize, float worldWidth,
                                        const std::string& objectName);
    // Anchored and pivoted at the middle of the parent's rectangle; a template without a sprite of
    // its own shows the shared white one.
    static Engine::Image& CreateImage(Engine::Transform* parent, const std::string& objectName, Engine::Color color,
                                      Engine::Vector2 size, Engine::Vector2 anchoredPosition);
    // Anchors and pivot, font, alignment, wrapping and margins stay the template's.
    static Engine::UiTextLabel& CreateText(Engine::Transform* parent, const std::string& objectName, const std::string& text,
                                           float fontSize, Engine::Color color, Engine::Vector2 size,
                                           Engine::Vector2 anchoredPosition);

private:
    static Engine::Image& CreateFromImageTemplate(const Engine::Image& imageTemplate, Engine::Transform* parent,
                                                  const std::string& objectName, Engine::Color color, Engine::Vector2 size,
                                                  Engine::Vector2 pivot, Engine::Vector2 anchoredPosition,
                                                  Engine::Vector2 anchors);
    static Engine::UiTextLabel& CreateFromTextTemplate(const Engine::UiTextLabel& textTemplate, Engine::Transform* parent,
                                                       const std::string& objectName, const std::string& text, float fontSize,
                                                       Engine::Color color, Engine::Vector2 size,
                                                       Engine::Vector2 anchoredPosition);
    // "UiWhite": the whole built-in white texture, made on first need and again once destroyed.
    static std::shared_ptr<const Engine::Sprite> WhiteSprite();
};

}  // namespace DataViz::Visualization
