/*
 * Puts a title and a caption into the header and shows or hides the whole object. Each label is
 * switched on or off by its own text, and a label that is not authored is skipped.
 */
#include "DataViz/Visualization/Elements/VizHeaderElement.h"

#include <string>

#include "Engine/Core/SceneObject.h"
#include "Engine/Text/Text.h"

namespace DataViz::Visualization::Elements {

namespace {

constexpr float TitleFontSizeMin = 14;
constexpr float TitleFontSizeMax = 36;

}  // namespace

void VizHeaderElement::Apply(std::string_view titleText, std::string_view captionText, bool showTitle) {
    if (title) {
        const bool shown = showTitle && !Engine::Text::IsBlank(titleText);
        title->GetSceneObject().SetActive(shown);
        if (shown) {
            title->enableAutoSizing = true;
            title->fontSizeMin = TitleFontSizeMin;
            title->fontSizeMax = TitleFontSizeMax;
            // On a single line, a long title first shrinks down to the minimum font size and is
            // then cut with an ellipsis.
            title->enableWordWrapping = false;
            title->overflowMode = Engine::TextLabel::OverflowMode::Ellipsis;
            title->text = std::string(titleText);
        }
    }
    if (caption) {
        const bool shown = !Engine::Text::IsBlank(captionText);
        caption->GetSceneObject().SetActive(shown);
        if (shown) caption->text = std::string(captionText);
    }
    // Undoes an earlier Hide, even when both labels are hidden.
    GetSceneObject().SetActive(true);
}

void VizHeaderElement::Hide() { GetSceneObject().SetActive(false); }

}  // namespace DataViz::Visualization::Elements
