#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/SharedText.h"
#include "Tests/Support/HeapBytes.h"

using DataViz::Data::SharedText;

TEST(SharedText, KeepsEveryTextAndSurvivesCopiesMovesAndAssignments) {
    // Around the size up to which a text is kept inline, and well beyond it.
    const std::string texts[] = {"",
                                 "a",
                                 std::string(22, 'b'),
                                 std::string(23, 'c'),
                                 std::string(24, 'd'),
                                 std::string("nul\0inside", 10),
                                 std::string(5000, 'e') + "\u00e9"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        SharedText shared(text);
        EXPECT_EQ(shared.View(), text);
        EXPECT_EQ(shared.size(), text.size());
        EXPECT_EQ(shared.empty(), text.empty());

        SharedText copy = shared;
        SharedText assigned("other text that is stored on the heap, not inline");
        assigned = copy;
        const SharedText& same = assigned;
        assigned = same;
        SharedText moved = std::move(copy);
        EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from text is empty
        copy = std::move(moved);
        EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
        {
            const SharedText dropped = shared;
        }
        for (const SharedText* each : {&shared, &assigned, &copy}) {
            EXPECT_EQ(*each, text);
            EXPECT_EQ(std::string(*each), text);
        }
    }
}

TEST(SharedText, ComparesAndJoinsLikeAString) {
    const SharedText city("Toronto");
    const std::string same = "Toronto";
    EXPECT_TRUE(city == "Toronto");
    EXPECT_TRUE("Toronto" == city);
    EXPECT_TRUE(city == same);
    EXPECT_TRUE(same == city);
    EXPECT_TRUE(city == std::string_view("Toronto"));
    EXPECT_TRUE(city != "toronto");
    EXPECT_TRUE(city == SharedText(same));
    EXPECT_FALSE(city == SharedText());

    EXPECT_EQ("city: " + city, "city: Toronto");
    EXPECT_EQ(std::string("city: ") + city + "!", "city: Toronto!");
    EXPECT_EQ(city + " (east end)", "Toronto (east end)");
    std::ostringstream out;
    out << city;
    EXPECT_EQ(out.str(), "Toronto");
}

TEST(SharedText, CopiesOfALongTextHoldItOnce) {
    const std::string text(256 * 1024, 'x');
    std::vector<SharedText> copies;
    copies.reserve(1000);
    const std::size_t before = TestSupport::HeapBytesInUse();
    copies.emplace_back(text);
    for (int i = 1; i < 1000; ++i) copies.push_back(copies.front());
    const std::size_t held = TestSupport::HeapBytesInUse() - before;
    // glibc maps a block this large on its own, rounded up to whole pages.
    constexpr std::size_t allocatorRounding = 8 * 1024;
    EXPECT_LT(held, text.size() + allocatorRounding);
    for (const SharedText& copy : copies) ASSERT_EQ(copy.View(), text);

    // The stored copy goes with the last of them.
    copies.clear();
    EXPECT_LT(TestSupport::HeapBytesInUse(), before + 1024);
}
