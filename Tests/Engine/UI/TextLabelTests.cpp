#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Text/Font.h"
#include "Engine/Text/TextMeasure.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Engine/UI/WorldTextLabel.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::Font;
using Engine::SceneObject;
using Engine::TextLabel;
using Engine::TextMeasure;
using Engine::Vector2;

namespace {

constexpr float Inf = TextMeasure::Unlimited;
// Long enough to wrap at the widths used below. Some tests take the width of its first two words,
// which leaves the rest to go onto further lines.
const std::string Body = "Households requesting support in the northern districts";

class TextLabelTest : public TestSupport::RuntimeFixture {
protected:
    // The font size is fixed at 20, and many expectations below repeat that number, so the two
    // must change together.
    template <typename Label = Engine::UiTextLabel>
    static Label& MakeLabel(const std::string& text, Vector2 size = {200, 100}) {
        auto& label = SceneObject::Create("Label").AddComponent<Label>();
        label.text = text;
        label.fontSize = 20;
        label.GetRectTransform().SetSizeDelta(size);
        return label;
    }
};

}  // namespace

TEST_F(TextLabelTest, UiLabelsMeasureInCanvasPixelsAnd3DLabelsInTenthsOfTheirUnits) {
    struct Case {
        TextLabel* label;
        float em;
    };
    // The em is the font size times the label's scale: 20 x 1 = 20 for the canvas label and 20 x
    // 0.1 = 2 for the 3D one.
    const Case cases[] = {{&MakeLabel(Body), 20.0f}, {&MakeLabel<Engine::WorldTextLabel>(Body), 2.0f}};
    for (const Case& c : cases) {
        const Font& font = Font::Default();
        EXPECT_FLOAT_EQ(c.label->EmScale() * c.label->fontSize, c.em);
        // The preferred width is that of the unbroken line, although the label's rectangle is only
        // 200 wide and wrapping is on.
        EXPECT_FLOAT_EQ(c.label->PreferredWidth(), TextMeasure::LineWidth(Body, font, c.em));
        EXPECT_FLOAT_EQ(c.label->GetPreferredValues(Inf, Inf).y, TextMeasure::LineHeight(font, c.em));
        const float width = TextMeasure::LineWidth("Households requesting", font, c.em);
        EXPECT_FLOAT_EQ(c.label->GetPreferredValues(width, Inf).y, TextMeasure::WrappedHeight(Body, font, c.em, width));
        // Makes sure the text really wrapped; the comparison before it would also hold for a
        // single line.
        EXPECT_GT(c.label->GetPreferredValues(width, Inf).y, TextMeasure::LineHeight(font, c.em));

        c.label->enableWordWrapping = false;
        // With wrapping off the offered width no longer matters, and the text keeps to one line.
        EXPECT_FLOAT_EQ(c.label->GetPreferredValues(width, Inf).y, TextMeasure::LineHeight(font, c.em));
        c.label->margin = {3, 4, 5, 6};
        // The margins are left, top, right and bottom, so 3 + 5 = 8 is added to the width and 4 +
        // 6 = 10 to the height. They are not scaled with the em: the 3D label gains the same 8 and
        // 10.
        EXPECT_FLOAT_EQ(c.label->GetPreferredValues(width, Inf).x, TextMeasure::LineWidth(Body, font, c.em) + 8);
        EXPECT_FLOAT_EQ(c.label->GetPreferredValues(width, Inf).y, TextMeasure::LineHeight(font, c.em) + 10);
        c.label->fontStyle = TextLabel::FontStyle::Bold;
        // This overload measures the text it is given in place of the label's own, but still with
        // the label's style and margins.
        EXPECT_FLOAT_EQ(c.label->GetPreferredValues("Sum", Inf, Inf).x, TextMeasure::LineWidth("Sum", Font::Bold(), c.em) + 8);
    }
}

TEST_F(TextLabelTest, InactiveLabelsMeasureAndTagsAreIgnored) {
    auto& label = MakeLabel("<b>Total</b><br>households");
    label.GetSceneObject().SetActive(false);
    // The break tag splits the text into two lines, and the width is that of the wider one. The
    // bold tags add no characters to it.
    EXPECT_FLOAT_EQ(label.PreferredWidth(), TextMeasure::LineWidth("households", Font::Default(), 20));
    EXPECT_FLOAT_EQ(label.GetPreferredValues(Inf, Inf).y, 2 * TextMeasure::LineHeight(Font::Default(), 20));
    // A byte that is not valid UTF-8 is measured as the replacement character, so bad text still
    // has a width.
    EXPECT_FLOAT_EQ(label.GetPreferredValues("bad \xff", Inf, Inf).x,
                    TextMeasure::LineWidth("bad \uFFFD", Font::Default(), 20));
    label.text = "";
    EXPECT_EQ(label.PreferredWidth(), 0);
    // Empty text is zero wide but keeps the height of one line.
    EXPECT_FLOAT_EQ(label.PreferredHeight(), TextMeasure::LineHeight(Font::Default(), 20));
}

TEST_F(TextLabelTest, AGroupMeasuresHeightsAtTheWidthItGives) {
    SceneObject& column = SceneObject::Create("Column");
    auto& group = column.AddComponent<Engine::VerticalLayoutGroup>();
    // The group sets both sizes, and as it does not stretch heights, the label ends up at its
    // preferred height. That height depends on the width, so widths have to be settled first;
    // measured at the old width of 1000 it would be one line.
    group.childControlWidth = group.childControlHeight = true;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = false;
    auto& columnRect = group.GetRectTransform();
    const float width = TextMeasure::LineWidth("Households requesting", Font::Default(), 20);
    columnRect.SetSizeDelta({width, 500});
    auto& label = column.CreateChild("Body").AddComponent<Engine::UiTextLabel>();
    label.text = Body;
    label.fontSize = 20;
    label.GetRectTransform().SetSizeDelta({1000, 10});  // its own width before layout: one line
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(columnRect);
    EXPECT_FLOAT_EQ(label.GetRectTransform().GetSize().x, width);
    EXPECT_FLOAT_EQ(label.GetRectTransform().GetSize().y, TextMeasure::WrappedHeight(Body, Font::Default(), 20, width));
}

TEST_F(TextLabelTest, AutoSizingFindsTheLargestSizeThatFits) {
    const Font& font = Font::Default();
    // The box is exactly as wide as the word at size 30, so the search between 10 and 72 has to
    // come out at 30.
    const float width30 = TextMeasure::LineWidth("Average", font, 30);
    auto& label = MakeLabel("Average", {width30, 100});
    label.enableAutoSizing = true;
    label.enableWordWrapping = false;
    label.fontSizeMin = 10;
    label.fontSizeMax = 72;
    EXPECT_NEAR(label.GetTextLayout().fontSize, 30, 0.02f);
    EXPECT_LE(label.GetTextLayout().shaped.width, width30 + 1e-3f);
    EXPECT_FLOAT_EQ(label.fontSize, 20) << "the authored size stays";
    EXPECT_FLOAT_EQ(label.PreferredWidth(), TextMeasure::LineWidth("Average", font, 20)) << "and layout measures at it";

    label.GetRectTransform().SetSizeDelta({1000, 1000});
    // A box with room to spare stops at the upper limit, and one that is too small stops at the
    // lower limit even though the text does not fit there.
    EXPECT_FLOAT_EQ(label.GetTextLayout().fontSize, 72);
    label.GetRectTransform().SetSizeDelta({5, 5});
    EXPECT_FLOAT_EQ(label.GetTextLayout().fontSize, 10);
    // Wrapping: limited by the height too.
    label.enableWordWrapping = true;
    label.text = Body;
    const float lineHeight24 = TextMeasure::LineHeight(font, 24);
    label.GetRectTransform().SetSizeDelta({200, 2 * lineHeight24});
    const float fitted = label.GetTextLayout().fontSize;
    // The right size depends on where the lines break, so it is bracketed: the text fits at the
    // size found and no longer fits 0.05 above it.
    EXPECT_LE(TextMeasure::WrappedHeight(Body, font, fitted, 200), 2 * lineHeight24 + 1e-3f);
    EXPECT_GT(TextMeasure::WrappedHeight(Body, font, fitted + 0.05f, 200), 2 * lineHeight24);
}

TEST_F(TextLabelTest, EllipsisCutsWhatDoesNotFit) {
    const Font& font = Font::Default();
    const float lineHeight = TextMeasure::LineHeight(font, 20);
    // One line, too narrow: cut to what fits with the ellipsis.
    auto& title = MakeLabel("Food security trends by province", {150, 40});
    title.enableWordWrapping = false;
    title.overflowMode = TextLabel::OverflowMode::Ellipsis;
    const Engine::TextLayout& cut = title.GetTextLayout();
    ASSERT_EQ(cut.shaped.lines.size(), 1u);
    EXPECT_TRUE(cut.truncated);
    EXPECT_LE(cut.shaped.width, 150 + 1e-3f);
    // The ellipsis takes three bytes in UTF-8, so it ends the text when it begins three bytes
    // before the end.
    EXPECT_EQ(cut.shaped.text.rfind("\u2026"), cut.shaped.text.size() - 3);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // test for a prefix.
    EXPECT_EQ(cut.shaped.text.rfind("Food sec", 0), 0u) << cut.shaped.text;
    // More fits, so more is kept.
    title.GetRectTransform().SetSizeDelta({250, 40});
    EXPECT_GT(title.GetTextLayout().shaped.text.size(), cut.shaped.text.size());

    // Wrapped into two lines of room: the second ends with the ellipsis.
    auto& body = MakeLabel(Body + " " + Body, {160, 2 * lineHeight + 1});
    // The box has room for two lines and one unit more, which is too little for a third, while the
    // doubled text needs more than two at this width.
    body.overflowMode = TextLabel::OverflowMode::Ellipsis;
    const Engine::TextLayout& wrapped = body.GetTextLayout();
    ASSERT_EQ(wrapped.shaped.lines.size(), 2u);
    EXPECT_TRUE(wrapped.truncated);
    // The ellipsis counts towards the width of its line, so the last line has to give up enough
    // text to make room for it.
    for (const auto& line : wrapped.shaped.lines) EXPECT_LE(line.width, 160 + 1e-3f);
    EXPECT_EQ(wrapped.shaped.text.substr(wrapped.shaped.text.size() - 3), "\u2026");

    // What fits is left alone; overflow draws everything.
    body.GetRectTransform().SetSizeDelta({2000, 200});
    EXPECT_FALSE(body.GetTextLayout().truncated);
    body.GetRectTransform().SetSizeDelta({160, 2 * lineHeight + 1});
    body.overflowMode = TextLabel::OverflowMode::Overflow;
    // The box is the small one again, but in this mode no text is dropped and the lines run on
    // past the bottom.
    EXPECT_FALSE(body.GetTextLayout().truncated);
    EXPECT_GT(body.GetTextLayout().shaped.lines.size(), 2u);

    // Room for more lines than any count holds: everything fits, nothing is cut.
    auto& tall = MakeLabel("one<br>two<br>three", {200, 1e25f});
    // Dividing 1e25 by a line height gives a number beyond the range of a 64-bit integer, so the
    // count of lines that fit has to be limited before it is converted.
    tall.overflowMode = TextLabel::OverflowMode::Ellipsis;
    EXPECT_FALSE(tall.GetTextLayout().truncated);
    EXPECT_EQ(tall.GetTextLayout().shaped.lines.size(), 3u);
}

TEST_F(TextLabelTest, LinesArePlacedByAlignmentInsideTheMargins) {
    const Font& font = Font::Default();
    auto& label = MakeLabel("Close", {300, 100});  // pivot in the centre: x -150..150, y -50..50
    // Left, top, right and bottom: the space left for text runs from -140 to 130 in x and from -35
    // to 45 in y, which is 270 x 80.
    label.margin = {10, 5, 20, 15};
    const float width = TextMeasure::LineWidth("Close", font, 20);
    // A line's origin is on its baseline, so it lies one ascender below the top of the line.
    const float ascender = font.Ascender() * 20;
    const float lineHeight = TextMeasure::LineHeight(font, 20);
    struct Case {
        TextLabel::HorizontalAlignment h;
        TextLabel::VerticalAlignment v;
        Vector2 origin;
    };
    using H = TextLabel::HorizontalAlignment;
    using V = TextLabel::VerticalAlignment;
    const float innerHeight = 100 - 5 - 15;
    // The height left over is 80 less one line. Top puts none of it above the line, middle puts
    // half, and bottom puts all of it, which brings the line's lower edge to -35.
    const Case cases[] = {
        {H::Left, V::Top, {-140, 45 - ascender}},
        {H::Center, V::Top, {-140 + (270 - width) / 2, 45 - ascender}},
        {H::Right, V::Middle, {130 - width, 45 - (innerHeight - lineHeight) / 2 - ascender}},
        {H::Left, V::Bottom, {-140, -35 + lineHeight - ascender}},
    };
    for (const Case& c : cases) {
        label.horizontalAlignment = c.h;
        label.verticalAlignment = c.v;
        const Engine::TextLayout& layout = label.GetTextLayout();
        ASSERT_EQ(layout.lineOrigins.size(), 1u);
        EXPECT_NEAR(layout.lineOrigins[0].x, c.origin.x, 1e-3f);
        EXPECT_NEAR(layout.lineOrigins[0].y, c.origin.y, 1e-3f);
    }
}

TEST_F(TextLabelTest, TheLinesFollowTheRectangleWhenOnlyItsPivotMoves) {
    auto& label = MakeLabel("Close", {300, 100});
    const float ascender = Font::Default().Ascender() * 20;
    struct Case {
        Vector2 pivot;
        Vector2 origin;
    };
    // Laid out first at the centred pivot (x -150..150), so each case starts from a cached layout.
    const Case cases[] = {{{0.5f, 0.5f}, {-150, 50 - ascender}}, {{0, 0}, {0, 100 - ascender}}, {{1, 1}, {-300, -ascender}}};
    for (const Case& c : cases) {
        // The size stays 300 x 100 while the rectangle shifts around its pivot: (0, 0) makes it
        // run from 0 to 300 and 0 to 100, and (1, 1) from -300 to 0 and -100 to 0. A cached layout
        // checked against the size alone would keep the old origins.
        label.GetRectTransform().SetPivot(c.pivot);
        const Engine::TextLayout& layout = label.GetTextLayout();
        ASSERT_EQ(layout.lineOrigins.size(), 1u);
        EXPECT_NEAR(layout.lineOrigins[0].x, c.origin.x, 1e-3f) << c.pivot.x << "," << c.pivot.y;
        EXPECT_NEAR(layout.lineOrigins[0].y, c.origin.y, 1e-3f) << c.pivot.x << "," << c.pivot.y;
    }
}

TEST_F(TextLabelTest, ABadFontSizeMeasuresNothingAndWarnsOnce) {
    auto& label = MakeLabel(Body);
    // Unlike empty text, which keeps the height of a line, a size that is not a number, negative
    // or infinite gives zero for width and height alike.
    for (const float size : {std::numeric_limits<float>::quiet_NaN(), -4.0f, std::numeric_limits<float>::infinity()}) {
        label.fontSize = size;
        EXPECT_EQ(label.PreferredWidth(), 0);
        EXPECT_EQ(label.PreferredHeight(), 0);
        EXPECT_EQ(label.GetTextLayout().shaped.height, 0);
    }
    // Three bad sizes were each measured in three ways, and the log still holds a single warning.
    EXPECT_EQ(log.Warnings().size(), 1u) << log.AllText();
}

TEST_F(TextLabelTest, AutoSizingEndsAndStaysFiniteForAnyRangeOfSizes) {
    const float max = std::numeric_limits<float>::max();
    const Font& font = Font::Default();
    struct Case {
        float maxSize;
        Vector2 box;
    };
    // Above 2^17 neighbouring floats lie further apart than a hundredth; FLT_MAX would overflow a
    // midpoint taken as (low + high) / 2.
    const Case cases[] = {{1e6f, {400000, 400000}}, {max, {400000, 400000}}, {max, {200, 50}}, {1e6f, {3, 3}}};
    for (const Case& c : cases) {
        auto& label = MakeLabel("Average", c.box);
        label.enableAutoSizing = true;
        label.enableWordWrapping = false;
        label.fontSizeMin = 1;
        label.fontSizeMax = c.maxSize;
        const float fitted = label.GetTextLayout().fontSize;
        ASSERT_TRUE(std::isfinite(fitted)) << c.maxSize;
        const Vector2 at = TextMeasure::PreferredSize("Average", font, fitted);
        const Vector2 above = TextMeasure::PreferredSize("Average", font, fitted * 1.001f);
        if (fitted > 1) {
            EXPECT_TRUE(at.x <= c.box.x * 1.0001f && at.y <= c.box.y * 1.0001f) << c.maxSize << " in " << c.box.x;
        } else {
            EXPECT_EQ(fitted, 1) << "the minimum when nothing fits";
        }
        EXPECT_TRUE(above.x > c.box.x || above.y > c.box.y || fitted == 1) << "the largest that fits, " << fitted;
    }
}

// The ellipsis cut reads the visible text as it is: a '<' that started no tag stays text.
TEST_F(TextLabelTest, TheEllipsisKeepsVisibleTextThatLooksLikeATag) {
    const float oneLine = TextMeasure::LineHeight(Font::Default(), 20) + 1;
    struct Case {
        std::string text, drawn;
    };
    const Case cases[] = {
        {"<<i>b>x<br>y", "<b>x\u2026"},
        {"<<i>br>x<br>y", "<br>x\u2026"},
        {"<size=50%>small</size><br>next", "small\u2026"},
    };
    for (const Case& c : cases) {
        auto& label = MakeLabel(c.text, {400, oneLine});
        label.overflowMode = TextLabel::OverflowMode::Ellipsis;
        const Engine::TextLayout& layout = label.GetTextLayout();
        EXPECT_EQ(layout.shaped.text, c.drawn) << c.text;
        EXPECT_EQ(layout.shaped.lines.size(), 1u) << c.text;
        EXPECT_TRUE(layout.truncated) << c.text;
    }
    // The ellipsis takes the size of what it follows.
    auto& small = MakeLabel("<size=50%>small</size><br>next", {400, oneLine});
    small.overflowMode = TextLabel::OverflowMode::Ellipsis;
    for (const auto& glyph : small.GetTextLayout().shaped.lines[0].glyphs) EXPECT_EQ(glyph.scale, 0.5f);
}

// Cutting shapes the line anew (joining forms, kerning across the cut): it is measured as drawn,
// and no line drawn is wider than its box.
TEST_F(TextLabelTest, ALineCutWithAnEllipsisFitsItsBox) {
    struct Case {
        std::string text;
        float size;
        TextLabel::FontStyle style;
    };
    const Case cases[] = {
        {"ld \u0645\u0631\u062D\u0628\u0627 123", 20, TextLabel::FontStyle::Bold},
        {"-W5", 45, TextLabel::FontStyle::Normal},
        {"AVAVAV To Ty", 30, TextLabel::FontStyle::Normal},
        {"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645", 24, TextLabel::FontStyle::Normal},
        {"<size=150%>Big</size> and small", 20, TextLabel::FontStyle::Bold},
    };
    for (const Case& c : cases) {
        auto& label = MakeLabel(c.text);
        label.fontSize = c.size;
        label.fontStyle = c.style;
        label.enableWordWrapping = false;
        label.overflowMode = TextLabel::OverflowMode::Ellipsis;
        const float full = label.PreferredWidth();
        for (float width = 20; width < full + 10; width += 0.5f) {
            label.GetRectTransform().SetSizeDelta({width, 200});
            const Engine::TextLayout& layout = label.GetTextLayout();
            ASSERT_EQ(layout.shaped.lines.size(), 1u);
            const float ellipsisOnly = TextMeasure::LineWidth("\u2026", label.GetFont(), c.size * 1.5f);
            if (width >= ellipsisOnly) {
                EXPECT_LE(layout.shaped.width, width + 1e-3f) << c.text << " in " << width;
            }
            EXPECT_EQ(layout.truncated, full > width + 1e-3f) << c.text << " in " << width;
        }
    }
    // Wrapped lines that fit are left as they are; the last one kept is cut to fit.
    auto& body = MakeLabel(Body + " " + Body, {97, 3 * TextMeasure::LineHeight(Font::Default(), 20)});
    body.overflowMode = TextLabel::OverflowMode::Ellipsis;
    const Engine::TextLayout& wrapped = body.GetTextLayout();
    ASSERT_EQ(wrapped.shaped.lines.size(), 3u);
    for (const auto& line : wrapped.shaped.lines) EXPECT_LE(line.width, 97 + 1e-3f);
}

// Whatever its values, a label lays out finite rectangles, lines and sizes.
TEST_F(TextLabelTest, BadAndHugeValuesLayOutFinitely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float max = std::numeric_limits<float>::max();
    struct Case {
        const char* what;
        std::function<void(TextLabel&)> set;
    };
    const Case cases[] = {
        {"a NaN margin", [nan](TextLabel& l) { l.margin = {nan, 2, 3, nan}; }},
        {"huge margins", [max](TextLabel& l) { l.margin = {max, -max, max, max}; }},
        {"an FLT_MAX pivot", [max](TextLabel& l) { l.GetRectTransform().SetPivot({max, -max}); }},
        {"a 1e20 size", [](TextLabel& l) { l.GetRectTransform().SetSizeDelta({1e20f, 1e20f}); }},
        {"a 1e20 size and pivot", [](TextLabel& l) {
             l.GetRectTransform().SetSizeDelta({1e20f, 1e20f});
             l.GetRectTransform().SetPivot({1e20f, 1e20f});
         }},
        {"FLT_MAX anchors", [max](TextLabel& l) {
             l.GetRectTransform().SetAnchors({-max, -max}, {max, max});
         }},
        {"a 1e20 font", [](TextLabel& l) { l.fontSize = 1e20f; }},
        {"a FLT_MAX font, auto-sized", [max](TextLabel& l) {
             l.enableAutoSizing = true;
             l.fontSizeMax = max;
             l.GetRectTransform().SetSizeDelta({max, max});
         }},
    };
    const auto finite = [](Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    for (const Case& c : cases) {
        SceneObject& parent = SceneObject::Create("Parent");
        parent.AddComponent<Engine::RectTransform>().SetSizeDelta({300, 200});
        auto& label = MakeLabel(Body);
        label.GetTransform().SetParent(&parent.GetTransform(), Engine::ParentPose::KeepLocal);
        label.overflowMode = TextLabel::OverflowMode::Ellipsis;
        c.set(label);
        const Engine::Rect rect = label.GetRectTransform().GetRect();
        EXPECT_TRUE(finite(rect.Position()) && finite(rect.Size()) && finite(rect.Max())) << c.what;
        const Engine::TextLayout& layout = label.GetTextLayout();
        EXPECT_TRUE(std::isfinite(layout.fontSize) && std::isfinite(layout.shaped.height)) << c.what;
        for (const Vector2 origin : layout.lineOrigins) EXPECT_TRUE(finite(origin)) << c.what;
        for (const auto& line : layout.shaped.lines)
            for (const auto& glyph : line.glyphs) ASSERT_TRUE(finite(glyph.position)) << c.what;
        EXPECT_TRUE(finite(label.GetPreferredValues()) && finite(label.GetPreferredValues(rect.width, Inf))) << c.what;
        EXPECT_TRUE(std::isfinite(label.PreferredHeight())) << c.what;
        for (const auto& corner : label.GetRectTransform().GetWorldCorners()) EXPECT_TRUE(corner.IsFinite()) << c.what;
    }
}

namespace {

// Two layouts draw the same: the same text, lines, glyphs and places.
void ExpectSameLayout(const Engine::TextLayout& kept, const Engine::TextLayout& fresh, const std::string& what) {
    EXPECT_EQ(kept.font, fresh.font) << what;
    EXPECT_EQ(kept.shaped.text, fresh.shaped.text) << what;
    EXPECT_EQ(kept.shaped.width, fresh.shaped.width) << what;
    EXPECT_EQ(kept.shaped.height, fresh.shaped.height) << what;
    EXPECT_EQ(kept.fontSize, fresh.fontSize) << what;
    EXPECT_EQ(kept.truncated, fresh.truncated) << what;
    ASSERT_EQ(kept.shaped.lines.size(), fresh.shaped.lines.size()) << what;
    ASSERT_EQ(kept.lineOrigins.size(), fresh.lineOrigins.size()) << what;
    for (std::size_t i = 0; i < kept.shaped.lines.size(); ++i) {
        const Engine::ShapedLine& a = kept.shaped.lines[i];
        const Engine::ShapedLine& b = fresh.shaped.lines[i];
        EXPECT_EQ(kept.lineOrigins[i], fresh.lineOrigins[i]) << what;
        EXPECT_EQ(a.width, b.width) << what;
        EXPECT_EQ(a.height, b.height) << what;
        ASSERT_EQ(a.glyphs.size(), b.glyphs.size()) << what;
        for (std::size_t g = 0; g < a.glyphs.size(); ++g) {
            EXPECT_EQ(a.glyphs[g].glyph, b.glyphs[g].glyph) << what;
            EXPECT_EQ(a.glyphs[g].position, b.glyphs[g].position) << what;
            EXPECT_EQ(a.glyphs[g].scale, b.glyphs[g].scale) << what;
        }
    }
}

}  // namespace

// A label keeps its layout by the text it was made for; where that text is the drawn one, it is not
// kept twice. Whatever text comes next, and whichever way it was drawn before (tags, invalid UTF-8,
// an ellipsis), the label lays out what a new label with that text lays out.
TEST_F(TextLabelTest, ALaidOutLabelGivenAnotherTextLaysOutAsANewLabelWouldForIt) {
    struct Case {
        std::string before;
        std::string after;
        TextLabel::OverflowMode overflow = TextLabel::OverflowMode::Overflow;
    };
    const Case cases[] = {
        {"Region 1", "Region 2"},
        {"Region 1", "Region 1 "},
        {"<size=50%>ab", "ab"},
        {"ab", "<size=50%>ab"},
        {"<b>ab</b>", "ab"},
        {"bad \xff", "bad \uFFFD"},
        {"bad \uFFFD", "bad \xff"},
        {"one<br>two", "one\ntwo"},
        {Body, "Households requesting support in\u2026", TextLabel::OverflowMode::Ellipsis},
        {"", "x"},
        {"x", ""},
    };
    for (const Case& c : cases) {
        const std::string what = "'" + c.before + "' then '" + c.after + "'";
        auto& label = MakeLabel(c.before, {200, 30});
        label.overflowMode = c.overflow;
        const std::string drawnBefore = label.GetTextLayout().shaped.text;
        label.text = c.after;
        auto& fresh = MakeLabel(c.after, {200, 30});
        fresh.overflowMode = c.overflow;
        ExpectSameLayout(label.GetTextLayout(), fresh.GetTextLayout(), what);
        // And back: the first text again gives its first layout.
        label.text = c.before;
        EXPECT_EQ(label.GetTextLayout().shaped.text, drawnBefore) << what;
    }
}

// The glyph run stands while nothing changed, a text equal to the drawn one included, and a clone
// lays itself out anew without taking the original's layout along.
TEST_F(TextLabelTest, TheKeptLayoutStandsUntilAValueChangesAndACloneMakesItsOwn) {
    auto& label = MakeLabel<Engine::WorldTextLabel>("Region 7");
    const auto run = label.GetGlyphRun();
    ASSERT_NE(run, nullptr);
    label.text = std::string("Region 7");
    EXPECT_EQ(label.GetGlyphRun(), run) << "the same text keeps its run";
    label.fontSize = 21;
    EXPECT_NE(label.GetGlyphRun(), run) << "a new size lays out again";

    auto& clone = Engine::Instantiate(label);
    EXPECT_NE(clone.GetGlyphRun(), label.GetGlyphRun()) << "a clone makes its own run";
    ExpectSameLayout(clone.GetTextLayout(), label.GetTextLayout(), "a clone");
    clone.text = "Region 8";
    EXPECT_EQ(label.GetTextLayout().shaped.text, "Region 7");
    EXPECT_EQ(clone.GetTextLayout().shaped.text, "Region 8");
}
