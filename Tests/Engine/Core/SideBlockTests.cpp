#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Engine/Core/SideBlock.h"
#include "Engine/Core/Transient.h"

using Engine::SideBlock;

namespace {
struct Options {
    std::string text = "none";
    int count = 0;
};
}  // namespace

TEST(SideBlockTest, MadeOnFirstUseCopiedWithItsHolderAndEmptyAsACache) {
    SideBlock<Options> options;
    EXPECT_EQ(options.Find(), nullptr);
    EXPECT_EQ(options.Get().text, "none") << "made as T{}";
    options.Get().text = "a value long enough to live on the heap";
    options.Get().count = 3;

    SideBlock<Options> copy = options;
    ASSERT_NE(copy.Find(), nullptr);
    EXPECT_NE(copy.Find(), options.Find()) << "a copy holds its own value";
    EXPECT_EQ(copy.Find()->text, options.Find()->text);
    copy.Get().count = 4;
    EXPECT_EQ(options.Find()->count, 3);

    SideBlock<Options> moved = std::move(copy);
    EXPECT_EQ(copy.Find(), nullptr);
    EXPECT_EQ(moved.Find()->count, 4);
    moved = SideBlock<Options>();
    EXPECT_EQ(moved.Find(), nullptr);
    EXPECT_EQ(SideBlock<Options>(moved).Find(), nullptr) << "nothing to copy";

    Engine::Transient<SideBlock<Options>> cache;
    cache->Get().count = 5;
    const Engine::Transient<SideBlock<Options>> cacheCopy = cache;
    EXPECT_EQ(cacheCopy->Find(), nullptr) << "a copied cache starts empty";
    cache->Reset();
    EXPECT_EQ(cache->Find(), nullptr);
}
