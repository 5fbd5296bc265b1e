#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "Engine/Core/SideBlock.h"
#include "Engine/Core/Transient.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector4.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutValue.h"
#include "Engine/UI/TextLayout.h"

namespace Engine {

class Font;
class GlyphRun;

// A text label: one API for UI labels (UiTextLabel, on a canvas) and 3D labels (WorldTextLabel).
//
// Units. Sizes are in the label's rectangle units with an em of fontSize x EmScale(): a UI label's
// rectangle is in canvas pixels and its em is the font size (EmScale 1); a 3D label's rectangle is
// in its local units and its em is font size x 0.1 (EmScale 0.1).
//
// Text is shaped and measured by TextMeasure: rich-text tags stay in `text` and are read as
// RichText does ("<br>" breaks the line, "<size=75%>" draws smaller; other tags draw nothing),
// invalid UTF-8 shows as U+FFFD. Everything is computed from the fields on demand, also for inactive
// labels. A negative or non-finite font size counts as 0, a non-finite margin as 0 (one warning), so
// what it lays out is always finite.
class TextLabel : public Graphic, public ILayoutElement {
public:
    enum class FontStyle { Normal, Bold };
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };
    // Overflow draws the text past the rectangle; Ellipsis cuts what does not fit and ends with "…".
    enum class OverflowMode { Overflow, Ellipsis };

    // The values its size is measured from are layout values: changing one lays its layout out again.
    // (The layout values first, then the plain ones, so that no padding comes between them.)
    LayoutValue<std::string> text;
    LayoutValue<float> fontSize{36};
    LayoutValue<FontStyle> fontStyle{FontStyle::Normal};
    LayoutValue<bool> enableWordWrapping{true};
    // Left, top, right, bottom: the text keeps this far inside the rectangle.
    LayoutValue<Vector4> margin;
    // Sizes itself: the largest font size in [fontSizeMin, fontSizeMax] at which the text fits.
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    OverflowMode overflowMode = OverflowMode::Overflow;
    bool enableAutoSizing = false;

    virtual float EmScale() const = 0;
    const Font& GetFont() const;

    // The size `forText` takes at fontSize, laid out in a box of width x height (height does not
    // limit it): x the widest line (wrapped at the width when the label wraps), y the lines' height;
    // margins included. Unlimited (infinity) for no limit.
    Vector2 GetPreferredValues(std::string_view forText, float width, float height) const;
    Vector2 GetPreferredValues(float width, float height) const { return GetPreferredValues(text, width, height); }
    Vector2 GetPreferredValues() const;

    // As a layout element: no minimum and no flexible size; the preferred width is the text on one
    // line, the preferred height the text wrapped at the rectangle's present width.
    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1; }

    // The label as drawn at its present values and rectangle.
    const TextLayout& GetTextLayout() const;
    // Lays the text out now (GetTextLayout does so whenever a value changed).
    void ForceMeshUpdate() const { GetTextLayout(); }
    // The layout's glyphs in the label's local space, as the draw list refers to them: the same run
    // while the layout stays the same, a new one once it changed. None when nothing is drawn.
    const std::shared_ptr<const GlyphRun>& GetGlyphRun() const;

protected:
    TextLabel() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    // What the layout depends on besides the text.
    struct Inputs {
        float fontSize = 0, fontSizeMin = 0, fontSizeMax = 0;
        // Where the lines stand follows the rectangle's corners (its pivot), not only its size.
        Rect rect;
        bool autoSize = false, wrap = false, bold = false, ellipsis = false;
        Vector4 margin;
        int horizontal = 0, vertical = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs CurrentInputs() const;
    float SafeFontSize(float size) const;
    Vector4 SafeMargin() const;
    float FittedSize(std::string_view text, const Inputs& inputs) const;
    TextLayout Layout(std::string_view text, const Inputs& inputs) const;
    // Keeps the lines that fit the height and cuts with an ellipsis what does not fit; true when
    // anything was cut.
    bool Truncate(ShapedText& shaped, std::string_view text, float em, float innerWidth, float innerHeight) const;

    // The layout of the text and inputs it was made for. The text is kept only when it is not the
    // layout's drawn text already (tags, a cut, invalid UTF-8): a plain label holds its text once.
    struct Cache {
        Inputs inputs;
        bool textIsDrawn = false;
        // The run is made from the layout when first asked for.
        bool runMade = false;
        std::string text;
        TextLayout layout;
        std::shared_ptr<const GlyphRun> run;

        const std::string& LaidOutText() const { return textIsDrawn ? layout.shaped.text : text; }
    };

    mutable bool warned_ = false;
    // Made when the label is first laid out (drawn, as a rule), so that a label built and measured
    // carries none of it yet; a copy starts without it.
    mutable Transient<SideBlock<Cache>> cache_;
};

}  // namespace Engine
