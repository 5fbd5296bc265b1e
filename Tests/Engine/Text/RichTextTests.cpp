#include <gtest/gtest.h>

#include <string>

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
