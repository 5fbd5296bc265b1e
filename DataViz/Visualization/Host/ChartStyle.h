#pragma once

#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Platform/Log.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TextLabel.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/WorldTextLabel.h"

namespace DataViz::Visualization {

// The scene's one chart style, authored under the stage: the templates every world-space canvas,
// image and label is cloned from, and the chart colours and strokes. Required: without it, or
// without the template a call needs, that call raises Engine::InvalidOperationException.
class ChartStyle : public Engine::Component {
public:
    // How a text sits in its rectangle.
    struct TextAlignment {
        Engine::TextLabel::HorizontalAlignment horizontal = Engine::TextLabel::HorizontalAlignment::Center;
        Engine::TextLabel::VerticalAlignment vertical = Engine::TextLabel::VerticalAlignment::Middle;
    };

    // Templates (template objects under the style's object).
    Engine::Ref<Engine::Canvas> Canvas;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::UiTextLabel> Text;
    Engine::Ref<Engine::WorldTextLabel> WorldText;

    // Layout (px: UI pixels).
    float pixelsPerMeter = 400;
    float canvasPad = 36;
    float titleHeight = 78;
    float captionHeight = 44;
    float titleFontSize = 26;
    float captionFontSize = 16;
    float pointLabelFontSize = 16;
    Engine::Vector2 pointLabelSize{120, 28};
    float titleSizeInset = 18;
    float captionSizeInset = 6;
    float titleYWithCaption = 28;
    float captionYFactor = 0.35f;

    // Text.
    TextAlignment titleAlignment;
    TextAlignment captionAlignment;
    TextAlignment pointLabelAlignment;

    // Colors.
    Engine::Color backgroundColor{0.08f, 0.10f, 0.14f, 0.94f};
    Engine::Color titleColor{1, 1, 1, 1};
    Engine::Color captionColor{0.82f, 0.86f, 0.90f, 1};
    Engine::Color labelColor{0.90f, 0.92f, 0.95f, 1};
    Engine::Color axisColor{1, 1, 1, 0.35f};
    Engine::Color worldAxisColor{1, 1, 1, 0.40f};
    Engine::Color gridColor{1, 1, 1, 0.12f};

    // Strokes (px: UI pixels; m: metres of the stage).
    int gridDivisions = 4;
    float axisThickness = 3;
    float gridThickness = 2;
    float worldAxisThickness = 0.008f;
    float worldGridThickness = 0.004f;

    // The first style of the active scene, inactive objects included, kept while it lives.
    static ChartStyle& Instance();

    static Engine::Canvas& CanvasTemplate();
    static Engine::Image& ImageTemplate();
    static Engine::UiTextLabel& TextTemplate();
    static Engine::WorldTextLabel& WorldTextTemplate();

private:
    template <typename T>
    static T& Require(const Engine::Ref<T>& value, std::string_view field, std::string_view child);
};

}  // namespace DataViz::Visualization
