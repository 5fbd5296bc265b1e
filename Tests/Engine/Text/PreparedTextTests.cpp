#include <gtest/gtest.h>
#include <hb.h>

#include <string>
#include <utility>
#include <vector>

#include "Engine/Text/Font.h"
#include "Engine/Text/PreparedText.h"
#include "Engine/Text/TextMeasure.h"

using Engine::Font;
using Engine::PreparedText;

// Plain ASCII takes shortcuts (no tag reading, decoding, bidi or script look-ups); every text, plain
// or not, prepares exactly as the full reading prepares it: the same runs, glyphs, clusters and widths.
TEST(PreparedText, ShortcutsGiveWhatTheFullReadingGives) {
    const std::vector<std::string> texts = {
        "Region 1", "Region 9999", "x", "", " ", "  spaced  out  ", "AV To Wa", "office affine fi", "1.5 - 2/3 (x)",
        "~!@#$%^&*()_+`-=[]{}|;':\",./?", "a < b > c", "a <b>bold</b> c", "<size=75%>small</size> big", "one<br>two",
        "one\ntwo", "tab\there", "cr\r\nlf\rend", "Région 12", "Türkçe çağ", "Øre, Straße!", "Ελληνικά and Latin",
        "שלום world", "Region مرحبا 12", "abc 123 אבג 456", "e\u0301 cafe\u0301 n\u0303", "Chart \U0001F4CA ok",
        "\U0001F44D\U0001F3FD", "bad \xff byte", "nbsp\u00A0here", "\u200Fmark"};
    for (const Font* font : {&Font::Default(), &Font::Bold()}) {
        for (int round = 0; round < 2; ++round) {
            // The first round learns the face's pieces as it goes, the second finds them learnt.
            if (round == 0) Engine::TextMeasure::ClearCache(*font);
            for (const std::string& text : texts) {
                const PreparedText quick = PreparedText::Prepare(text, *font);
                const PreparedText full = PreparedText::Prepare(text, *font, PreparedText::Reading::Full);
                EXPECT_EQ(quick, full) << "\"" << text << "\" round " << round;
                EXPECT_FALSE(quick.paragraphs.empty()) << text;
            }
        }
    }
}

// A glyph's advance and offsets in em are its font units times its share of the size, divided by the
// face's em, to the last bit, at full size and in a smaller part.
TEST(PreparedText, GlyphsInEmAreFontUnitsDividedByTheEm) {
    const Font& font = Font::Default();
    hb_buffer_t* buffer = hb_buffer_create();
    for (const auto& [text, scale] : std::vector<std::pair<std::string, float>>{
             {"Region 12", 1.0f}, {"AV To Wa", 1.0f}, {"e\u0301 Ω", 1.0f}, {"<size=75%>Region 12", 0.75f}, {"<size=30%>AV To", 0.3f}}) {
        const PreparedText prepared = PreparedText::Prepare(text, font);
        ASSERT_EQ(prepared.paragraphs.size(), 1u) << text;
        const std::string& visible = prepared.visible;
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, visible.data(), static_cast<int>(visible.size()), 0, static_cast<int>(visible.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font.HarfBuzzFont(), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        std::vector<PreparedText::Glyph> glyphs;
        for (const PreparedText::Run& run : prepared.paragraphs[0].runs) glyphs.insert(glyphs.end(), run.glyphs.begin(), run.glyphs.end());
        ASSERT_EQ(glyphs.size(), count) << text;
        const auto em = static_cast<float>(font.UnitsPerEm());
        for (unsigned i = 0; i < count; ++i) {
            EXPECT_EQ(glyphs[i].advance, static_cast<float>(positions[i].x_advance) * scale / em) << text << " glyph " << i;
            EXPECT_EQ(glyphs[i].xOffset, static_cast<float>(positions[i].x_offset) * scale / em) << text << " glyph " << i;
            EXPECT_EQ(glyphs[i].yOffset, static_cast<float>(positions[i].y_offset) * scale / em) << text << " glyph " << i;
        }
    }
    hb_buffer_destroy(buffer);
}
