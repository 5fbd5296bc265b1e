#include <gtest/gtest.h>

#include <vector>

#include "Engine/UI/InlineList.h"

namespace {

std::vector<int> Entries(const Engine::InlineList<int, 2>& list) { return {list.begin(), list.end()}; }

}  // namespace

// Entries keep their order whether they fit inside or moved to the heap, at either end, and a list
// cleared after it outgrew its room takes entries again.
TEST(InlineList, KeepsOrderInsideAndPastItsRoomAndAfterAClear) {
    Engine::InlineList<int, 2> list;
    EXPECT_TRUE(list.empty());
    list.push_back(2);
    list.push_front(1);
    EXPECT_EQ(Entries(list), (std::vector<int>{1, 2}));
    list.push_back(3);
    list.push_front(0);
    list.push_back(4);
    EXPECT_EQ(Entries(list), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(list.size(), 5u);
    EXPECT_EQ(list[3], 3);

    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.begin(), list.end());
    list.push_back(7);
    list.push_front(6);
    EXPECT_EQ(Entries(list), (std::vector<int>{6, 7}));
}
