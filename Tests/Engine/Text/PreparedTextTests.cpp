#include <gtest/gtest.h>

#include <string>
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
