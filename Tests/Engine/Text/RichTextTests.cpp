#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Text/RichText.h"

TEST(RichText, DropsTagsAndKeepsWhatIsNoTag) {
    struct Case {
        std::string input, visible;
    };
    const Case cases[] = {
        {"<b>Bold</b> and <i>it</i>", "Bold and it"},
        {"<color=#FF8800>Hot</color>", "Hot"},
        {"<#ff0000>red", "red"},
        {"<size=80%>small</size>", "small"},
        {"one<br>two<BR/>three<br />four", "one\ntwo\nthree\nfour"},
        {"a < b > c", "a < b > c"},    // '<' followed by a space starts no tag
        {"x <3", "x <3"},              // a digit starts no tag
        {"open <b", "open <b"},        // never closed
        {"<b\n>x", "<b\n>x"},          // a tag never spans lines
        {"<<b>>", "<>"},               // the inner one is the tag
        {"crlf\r\nlf\ncr\rend", "crlf\nlf\ncr\nend"},
        {"a\tb", "a b"},
        {"bad \xff byte", "bad \uFFFD byte"},
        {"cut \xe2\x82", "cut \uFFFD"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Engine::RichText::Visible(c.input), c.visible) << c.input;
}

TEST(RichText, SizeTagsGiveTheirSpansAShareOfTheSize) {
    using Span = Engine::RichText::SizedText::Span;
    struct Case {
        std::string input, visible;
        std::vector<Span> spans;
    };
    const Case cases[] = {
        {"plain", "plain", {{0, 1}}},
        {"<size=75%> </size>\nLabel\n<size=75%>12 t</size>", " \nLabel\n12 t", {{0, 0.75f}, {1, 1}, {8, 0.75f}, {12, 1}}},
        {"<size=125%>Currently Selected:</size><br>", "Currently Selected:\n", {{0, 1.25f}, {19, 1}}},
        {"a<size=2em>b<size=50%>c</size>d</size>e", "abcde", {{0, 1}, {1, 2}, {2, 0.5f}, {3, 2}, {4, 1}}},
        {"<SIZE=\"50%\">x", "x", {{0, 0.5f}}},
        // Other forms keep the size around them, and their closing tag closes them.
        {"<size=50%>a<size=24>b</size>c", "abc", {{0, 0.5f}}},
        {"<size=-5%>a<size=x%>b</size></size>c", "abc", {{0, 1}}},
        // A close with none open changes nothing; sizes stay within their bounds.
        {"</size>a<size=99999%>b", "ab", {{0, 1}, {1, Engine::RichText::SizedText::MaxScale}}},
        {"<size=0%>a</size>b", "ab", {{0, 0}, {1, 1}}},
        {"a\n<size=50%>", "a\n", {{0, 1}, {2, 0.5f}}},
        {"<size=50%></size>a", "a", {{0, 1}}},
    };
    for (const auto& c : cases) {
        const auto sized = Engine::RichText::Parse(c.input);
        EXPECT_EQ(sized.visible, c.visible) << c.input;
        EXPECT_EQ(sized.spans, c.spans) << c.input;
    }
}

TEST(RichText, ASliceKeepsTheSizesOfItsBytes) {
    const auto sized = Engine::RichText::Parse("ab<size=50%>cd</size>ef");
    const auto slice = sized.Slice(1, 5);
    EXPECT_EQ(slice.visible, "bcde");
    using Span = Engine::RichText::SizedText::Span;
    EXPECT_EQ(slice.spans, (std::vector<Span>{{0, 1}, {1, 0.5f}, {3, 1}}));
    EXPECT_FLOAT_EQ(slice.ScaleAt(2), 0.5f);
    auto joined = sized.Slice(2, 4);
    joined.Append(slice);
    EXPECT_EQ(joined.visible, "cdbcde");
    EXPECT_EQ(joined.spans, (std::vector<Span>{{0, 0.5f}, {2, 1}, {3, 0.5f}, {5, 1}}));
}
