#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Text/Font.h"
#include "Engine/Text/ShapingCache.h"
#include "Engine/Text/TextMeasure.h"
#include "Engine/Text/Text.h"

using Engine::Font;
using Engine::FontLoadError;
using Engine::ShapedText;
using Engine::TextMeasure;

namespace {

constexpr float Size = 20;

float Width(const std::string& text, float size = Size) { return TextMeasure::LineWidth(text, Font::Default(), size); }

float Lines(const std::string& text, float width, const Font& font = Font::Default()) {
    return TextMeasure::WrappedHeight(text, font, Size, width) / TextMeasure::LineHeight(font, Size);
}

// Metrics read from the face with FreeType directly, in font units, unscaled and unhinted.
class FreeTypeFace {
public:
    explicit FreeTypeFace(const Font& font) {
        FT_Init_FreeType(&library_);
        FT_New_Face(library_, font.Path().c_str(), 0, &face_);
    }
    ~FreeTypeFace() {
        FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    float Em() const { return static_cast<float>(face_->units_per_EM); }
    float Height() const { return static_cast<float>(face_->height); }
    FT_UInt Glyph(char32_t c) const { return FT_Get_Char_Index(face_, c); }
    float Advance(char32_t c) const {
        FT_Load_Glyph(face_, Glyph(c), FT_LOAD_NO_SCALE);
        return static_cast<float>(face_->glyph->advance.x);
    }
    float Kerning(char32_t left, char32_t right) const {
        FT_Vector kerning{};
        FT_Get_Kerning(face_, Glyph(left), Glyph(right), FT_KERNING_UNSCALED, &kerning);
        return static_cast<float>(kerning.x);
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

}  // namespace

TEST(TextMeasure, FacesAreDejaVuAndAdvancesMatchFreeType) {
    EXPECT_EQ(Font::Default().FamilyName(), "DejaVu Sans");
    EXPECT_EQ(Font::Bold().FamilyName(), "DejaVu Sans");
    EXPECT_EQ(Font::Bold().StyleName(), "Bold");
    for (const Font* font : {&Font::Default(), &Font::Bold()}) {
        const FreeTypeFace face(*font);
        EXPECT_FLOAT_EQ(TextMeasure::LineHeight(*font, Size), face.Height() / face.Em() * Size);
        for (const char32_t c : {U'H', U'i', U'W', U'7', U'%', U'\u00e9', U'\u0436'}) {
            std::string text;
            Engine::Text::AppendUtf8(text, c);
            EXPECT_NEAR(TextMeasure::LineWidth(text, *font, Size), face.Advance(c) / face.Em() * Size, 1e-4f)
                << font->StyleName() << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_GT(TextMeasure::LineWidth("Households", Font::Bold(), Size), Width("Households"));
}

TEST(TextMeasure, KerningIsAppliedAsTheFaceDefinesIt) {
    const FreeTypeFace face(Font::Default());
    for (const auto& [left, right] : {std::pair{U'A', U'V'}, std::pair{U'T', U'o'}, std::pair{U'L', U'T'}}) {
        ASSERT_LT(face.Kerning(left, right), 0) << "a pair the face kerns";
        std::string pair;
        Engine::Text::AppendUtf8(pair, left);
        Engine::Text::AppendUtf8(pair, right);
        const float expected = (face.Advance(left) + face.Advance(right) + face.Kerning(left, right)) / face.Em() * Size;
        EXPECT_NEAR(Width(pair), expected, 1e-3f) << pair;
    }
}

TEST(TextMeasure, ShapingJoinsLigaturesMarksAndRightToLeftRuns) {
    // A combining mark takes no width, whether or not the face has a precomposed form.
    for (const std::string base : {"x", "e", "q", "a"}) {
        EXPECT_FLOAT_EQ(Width(base + "\u0301"), Width(base)) << base;
        EXPECT_FLOAT_EQ(Width(base + "\u0308\u0323"), Width(base)) << base;
    }
    // "fi" is one ligature glyph: one cluster that a line cannot break.
    const ShapedText ligature = TextMeasure::Shape("fi", Font::Default(), Size);
    ASSERT_EQ(ligature.lines.size(), 1u);
    EXPECT_EQ(ligature.lines[0].glyphs.size(), 1u);
    // Arabic letters join: the word is narrower than its letters set apart.
    EXPECT_LT(Width("\u0645\u0631\u062d\u0628\u0627"),
              Width("\u0645") + Width("\u0631") + Width("\u062d") + Width("\u0628") + Width("\u0627") - 1);
    // Hebrew after Latin: drawn right to left, so its clusters fall from left to right.
    const ShapedText mixed = TextMeasure::Shape("abc \u05d0\u05d1\u05d2", Font::Default(), Size);
    ASSERT_EQ(mixed.lines.size(), 1u);
    std::vector<std::uint32_t> clusters;
    for (const auto& glyph : mixed.lines[0].glyphs) clusters.push_back(glyph.cluster);
    EXPECT_EQ(clusters, (std::vector<std::uint32_t>{0, 1, 2, 3, 8, 6, 4}));
    // Positions run left to right and add up to the measured width.
    const auto& glyphs = mixed.lines[0].glyphs;
    for (std::size_t i = 1; i < glyphs.size(); ++i)
        EXPECT_NEAR(glyphs[i].position.x, glyphs[i - 1].position.x + glyphs[i - 1].advance, 1e-3f);
    EXPECT_NEAR(glyphs.back().position.x + glyphs.back().advance, Width("abc \u05d0\u05d1\u05d2"), 1e-3f);
}

TEST(TextMeasure, WidthGrowsWithTheTextAndIsStable) {
    // Arabic letters change form as the next one joins, so a word can narrow when it grows; whole
    // words only ever add width.
    for (const std::string& text : {std::string("Average households per region, 2024 AVATAR"),
                                    std::string("Ga\u0308rten \u0645\u0631\u062d\u0628\u0627 und fi\uFB01 \u05e9\u05dc\u05d5\u05dd"),
                                    std::string("\u05e9\u05dc\u05d5\u05dd Tel Aviv-Yafo")}) {
        float previous = 0;
        for (std::size_t end = text.find(' '); previous >= 0; end = text.find(' ', end + 1)) {
            const float width = Width(text.substr(0, end));
            EXPECT_GT(width, previous) << text.substr(0, end);
            previous = end == std::string::npos ? -1 : width;
        }
        const float first = Width(text);
        TextMeasure::ClearCache(Font::Default());
        EXPECT_EQ(Width(text), first) << "shaped again";
        const auto reloaded = Font::Load(Font::Default().Path());
        EXPECT_EQ(TextMeasure::LineWidth(text, *reloaded, Size), first) << "another face of the same file";
        EXPECT_FLOAT_EQ(Width(text, 3 * Size), 3 * first) << "sizes scale exactly";
    }
    // Without joining scripts every letter adds width (a space at the end hangs and adds none).
    const std::string latin = "Tallinn, Ave. Wolfgang";
    for (std::size_t i = 1; i <= latin.size(); ++i) {
        if (latin[i - 1] == ' ') EXPECT_EQ(Width(latin.substr(0, i)), Width(latin.substr(0, i - 1)));
        else EXPECT_GT(Width(latin.substr(0, i)), Width(latin.substr(0, i - 1))) << latin.substr(0, i);
    }
}

TEST(TextMeasure, TagsDrawNothingAndLineBreaksSplitLines) {
    EXPECT_EQ(Width("<b>Bold</b> <color=#fff>text</color>"), Width("Bold text"));
    EXPECT_FLOAT_EQ(Width("<size=200%>a</size>"), 2 * Width("a"));
    EXPECT_GT(Width("a < b"), Width("a  b"));
    // A line break: the widest line is the width, each line is one line high.
    EXPECT_EQ(Width("short<br>a longer line"), Width("a longer line"));
    EXPECT_EQ(Lines("short<br>a longer line", TextMeasure::Unlimited), 2);
    EXPECT_EQ(Lines("a\n\nb\n", TextMeasure::Unlimited), 4);
    // Invalid UTF-8 measures as the replacement character, never as nothing.
    EXPECT_EQ(Width("\xff"), Width("\uFFFD"));
    EXPECT_GT(Width("\xff"), 0);
    // Empty: no width, one line.
    EXPECT_EQ(Width(""), 0);
    EXPECT_EQ(Lines("", 100), 1);
    EXPECT_EQ(TextMeasure::PreferredSize("", Font::Default(), Size), Engine::Vector2(0, TextMeasure::LineHeight(Font::Default(), Size)));
}

TEST(TextMeasure, WrapsGreedilyAtWhiteSpaceAndBreaksLongWords) {
    const std::string text = "alpha alpha alpha alpha";
    const float full = Width(text);
    const float two = Width("alpha alpha");
    const float alpha = Width("alpha");
    struct Case {
        float width;
        float lines;
    };
    const Case cases[] = {
        {TextMeasure::Unlimited, 1},
        {full, 1},                  // exactly the width: no wrap
        {full - 0.5f, 2},           // the last word moves down
        {Width("alpha alpha alpha"), 2},
        {two, 2},
        {two - 0.5f, 4},            // one word per line
        {alpha, 4},
        {Width("alph"), 8},         // every word broken in two
        {0, 20},                    // a cluster per line
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(text, c.width), c.lines) << "width " << c.width;

    // Spaces hang at the end of a line: they neither wrap nor widen it.
    EXPECT_EQ(Lines("alpha      ", alpha), 1);
    EXPECT_EQ(TextMeasure::PreferredSize("alpha      beta", Font::Default(), Size, alpha).x, alpha);
    // A no-break space joins its words.
    EXPECT_EQ(Lines("alpha\u00a0alpha", two), 1);
    EXPECT_EQ(Lines("alpha\u00a0alpha", alpha), 3);  // broken inside, as one long word

    const std::string mixed = "alpha beta gamma delta";
    const ShapedText shaped = TextMeasure::Shape(mixed, Font::Default(), Size, Width("gamma delta"));
    ASSERT_EQ(shaped.lines.size(), 2u);
    EXPECT_EQ(shaped.text.substr(shaped.lines[0].begin, shaped.lines[0].end - shaped.lines[0].begin), "alpha beta");
    EXPECT_EQ(shaped.text.substr(shaped.lines[1].begin, shaped.lines[1].end - shaped.lines[1].begin), "gamma delta");
    EXPECT_FLOAT_EQ(shaped.lines[0].width, Width("alpha beta"));
    for (const auto& line : shaped.lines) {
        // Each line's glyphs start at its origin and end at its width.
        ASSERT_FALSE(line.glyphs.empty());
        EXPECT_EQ(line.glyphs.front().position.x, 0);
        EXPECT_NEAR(line.glyphs.back().position.x + line.glyphs.back().advance, line.width, 1e-3f);
        EXPECT_EQ(line.glyphs.back().cluster + 1, line.end);
    }
    EXPECT_FLOAT_EQ(shaped.lines[1].baseline - shaped.lines[0].baseline, shaped.lineHeight);
    EXPECT_FLOAT_EQ(shaped.lines[0].baseline, Font::Default().Ascender() * Size);
    EXPECT_FLOAT_EQ(shaped.height, 2 * shaped.lineHeight);
}

TEST(TextMeasure, BadSizesNeverGiveNonFiniteResults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float size : {-5.0f, nan, inf, 0.0f}) {
        EXPECT_EQ(Width("text", size), 0);
        EXPECT_EQ(TextMeasure::WrappedHeight("some text", Font::Default(), size, 50), 0);
    }
    for (const float width : {-1.0f, nan}) EXPECT_EQ(Lines("ab cd", width), 4) << "as width 0: a cluster per line";
}

TEST(TextMeasure, AMissingFontFileNamesThePackage) {
    try {
        Font::Load("/nonexistent/DejaVuSans.ttf");
        FAIL() << "no error";
    } catch (const FontLoadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find("fonts-dejavu-core"), std::string::npos) << message;
    }
}

TEST(TextMeasure, SizeTagsScaleWhatTheyHoldInMeasuringWrappingAndDrawing) {
    const Font& font = Font::Default();
    const float line = TextMeasure::LineHeight(font, Size);
    EXPECT_FLOAT_EQ(Width("<size=50%>Region</size> 12"), 0.5f * Width("Region") + Width(" 12"));
    // The highlighted element's label: a small blank line, the label, the value at 75%.
    const std::string highlighted = "<size=75%> </size>\nRegion 7\n<size=75%>1,234 t</size>";
    EXPECT_FLOAT_EQ(TextMeasure::PreferredSize(highlighted, font, Size).y, 2.5f * line);
    EXPECT_FLOAT_EQ(Width(highlighted), Width("Region 7"));
    const ShapedText shaped = TextMeasure::Shape(highlighted, font, Size);
    ASSERT_EQ(shaped.lines.size(), 3u);
    const float heights[] = {0.75f * line, line, 0.75f * line};
    float top = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(shaped.lines[i].height, heights[i]) << i;
        EXPECT_FLOAT_EQ(shaped.lines[i].baseline, top + shaped.lines[i].ascender) << i;
        top += heights[i];
    }
    EXPECT_FLOAT_EQ(shaped.height, 2.5f * line);
    EXPECT_FLOAT_EQ(shaped.lines[2].width, 0.75f * Width("1,234 t"));
    for (const auto& glyph : shaped.lines[1].glyphs) EXPECT_EQ(glyph.scale, 1.0f);
    for (const auto& glyph : shaped.lines[2].glyphs) EXPECT_EQ(glyph.scale, 0.75f);
    EXPECT_FLOAT_EQ(shaped.lines[2].glyphs[1].position.x, 0.75f * Width("1"));

    // Wrapping breaks at the widths drawn: at 200% a word needs twice the room.
    EXPECT_EQ(Lines("<size=200%>alpha alpha</size>", 2 * Width("alpha alpha")), 2);
    EXPECT_EQ(Lines("<size=200%>alpha alpha</size>", 2 * Width("alpha alpha") + 0.01f), 2);
    EXPECT_FLOAT_EQ(TextMeasure::WrappedHeight("<size=200%>alpha alpha</size>", font, Size, 2 * Width("alpha")), 4 * line);
    // A line is as high as the largest size on it; a line of nothing as the size in force there.
    EXPECT_FLOAT_EQ(TextMeasure::PreferredSize("a<size=150%>b</size>c", font, Size).y, 1.5f * line);
    EXPECT_FLOAT_EQ(TextMeasure::PreferredSize("<size=50%>a\n\nb", font, Size).y, 1.5f * line);
    const auto wrapped = TextMeasure::PreferredSize("big <size=50%>small small", font, Size, Width("big"));
    EXPECT_FLOAT_EQ(wrapped.y, line + 0.5f * line + 0.5f * line);
}

// A mark after a breaking space belongs to the space's cluster: that cluster is drawn, never hung
// and dropped at a line's end.
TEST(TextMeasure, WrappingNeverLosesAMarkThatFollowsASpace) {
    for (const std::string mark : {"\u0301", "\u302C", "\U0001F3FD"}) {
        const std::string text = "a " + mark + "b";
        for (const float width : {0.0f, Width("a"), Width("a "), Width("a " + mark)}) {
            const ShapedText shaped = TextMeasure::Shape(text, Font::Default(), Size, width);
            std::string drawn;
            std::size_t glyphs = 0;
            for (const auto& line : shaped.lines) {
                drawn += shaped.text.substr(line.begin, line.end - line.begin);
                glyphs += line.glyphs.size();
            }
            EXPECT_NE(drawn.find(mark), std::string::npos) << "width " << width;
            EXPECT_EQ(glyphs, TextMeasure::Shape(text, Font::Default(), Size).lines[0].glyphs.size()) << "width " << width;
        }
    }
    // A plain space still hangs and breaks.
    EXPECT_EQ(Lines("a b", 0), 2);
}

TEST(TextMeasure, TheShapingCacheIsBoundedByBytesAndHoldsALargeChartsLabels) {
    const Font& font = Font::Default();
    Engine::ShapingCache cache;
    // A bar chart of 10,000 points labels each bar: all of them stay shaped.
    for (int i = 0; i < 10000; ++i) cache.Get("Region " + std::to_string(i), font);
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(cache.Holds("Region " + std::to_string(i))) << i;
    EXPECT_LE(cache.Bytes(), Engine::ShapingCache::CapacityBytes);

    // A stream of long texts holds at most two generations' bytes, not one entry count's.
    std::string text(1024, 'x');
    for (int i = 0; i < 4096; ++i) {
        const std::string key = std::to_string(i);
        text.replace(0, key.size(), key);
        const auto& prepared = cache.Get(text, font);
        ASSERT_EQ(prepared.visible, text);
        ASSERT_LE(cache.Bytes(), 2 * Engine::ShapingCache::CapacityBytes);
    }
    EXPECT_GT(cache.Bytes(), Engine::ShapingCache::CapacityBytes / 2);

    // A text larger than a generation is shaped and handed out, but not kept.
    const std::string huge(Engine::ShapingCache::CapacityBytes / 32, 'y');
    EXPECT_EQ(cache.Get(huge, font).visible.size(), huge.size());
    EXPECT_FALSE(cache.Holds(huge));
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
}

// Measuring a text on one line reads the cache's slot alone once it is held: what it gives is what
// the prepared text and a full layout give, whether the text was held, shaped now, brought back from
// the older generation or read ahead first.
TEST(TextMeasure, AMeasureFromTheCachesSlotIsThePreparedTextsAndTheLayouts) {
    const Font& font = Font::Default();
    const std::vector<std::string> texts = {"Region 42",
                                            "",
                                            " ",
                                            "<b>Total</b><br>households",
                                            "<size=50%>small</size> and large",
                                            "bad \xff byte",
                                            "caf\u00e9 \u05e9\u05dc\u05d5\u05dd",
                                            "one\ntwo\nthree",
                                            std::string(39, 'w'),
                                            std::string(40, 'w'),
                                            "Households requesting support in the northern districts"};
    Engine::ShapingCache cache;
    for (const std::string& text : texts) {
        const Engine::PreparedText& prepared = cache.Get(text, font);
        const Engine::ShapedTextTable::Extent slow{prepared.width, prepared.lines};
        EXPECT_EQ(cache.Measure(text, font), slow) << text;
        cache.Prefetch(text);
        EXPECT_EQ(cache.Measure(text, font), slow) << text;

        Engine::ShapingCache fresh;
        fresh.Prefetch(text);
        EXPECT_FALSE(fresh.Holds(text)) << "reading ahead adds nothing";
        EXPECT_EQ(fresh.Measure(text, font), slow) << text;
        EXPECT_TRUE(fresh.Holds(text));

        const ShapedText shaped = TextMeasure::Shape(text, font, 20);
        TextMeasure::Prefetch(text, font);
        EXPECT_EQ(TextMeasure::LineWidth(text, font, 20), shaped.width) << text;
        const Engine::Vector2 size = TextMeasure::PreferredSize(text, font, 20);
        EXPECT_EQ(size.x, shaped.width) << text;
        EXPECT_FLOAT_EQ(size.y, shaped.height) << text;
    }
    // Pushed into the older generation by a generation's worth of long texts, a text measures the
    // same when it is brought back.
    const std::string kept = texts.front();
    const Engine::ShapedTextTable::Extent before = cache.Measure(kept, font);
    std::string filler(1024, 'z');
    for (int i = 0; cache.Bytes() < Engine::ShapingCache::CapacityBytes * 5 / 4; ++i) {
        const std::string key = std::to_string(i);
        filler.replace(0, key.size(), key);
        cache.Get(filler, font);
    }
    ASSERT_TRUE(cache.Holds(kept));
    EXPECT_EQ(cache.Measure(kept, font), before);
}

// Latin text is shaped piece by piece where the face lets neighbours stand apart, the pieces kept and
// shared by texts: the glyphs and their places are those of shaping each text whole, kerning and
// ligatures included.
TEST(TextMeasure, TextsShapedInSharedPiecesAreShapedAsWholes) {
    const Font& font = Font::Default();
    hb_buffer_t* buffer = hb_buffer_create();
    const auto whole = [&](const std::string& text) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_LATIN);
        hb_shape(font.HarfBuzzFont(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<std::pair<unsigned, float>> glyphs;
        float pen = 0;
        for (unsigned i = 0; i < count; ++i) {
            glyphs.emplace_back(infos[i].codepoint, pen + static_cast<float>(positions[i].x_offset));
            pen += static_cast<float>(positions[i].x_advance);
        }
        return glyphs;
    };
    const std::vector<std::string> texts = {"Region 1", "Region 12", "Region 123", "AV To Wa", "office affine fi",
                                            "Türkçe çağ", "Øre, Straße!", "LT AY yo", "1.5 - 2/3 (x)", "Ta Te Yo"};
    for (int round = 0; round < 2; ++round) {
        TextMeasure::ClearCache(font);
        for (const std::string& text : texts) {
            const ShapedText shaped = TextMeasure::Shape(text, font, static_cast<float>(font.UnitsPerEm()));
            ASSERT_EQ(shaped.lines.size(), 1u) << text;
            const auto expected = whole(text);
            const auto& glyphs = shaped.lines[0].glyphs;
            ASSERT_EQ(glyphs.size(), expected.size()) << text;
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                EXPECT_EQ(glyphs[i].glyph, expected[i].first) << text << " glyph " << i;
                EXPECT_NEAR(glyphs[i].position.x, expected[i].second, 1e-2) << text << " glyph " << i;
            }
        }
    }
    hb_buffer_destroy(buffer);
}
