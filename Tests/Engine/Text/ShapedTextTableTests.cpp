#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Text/ShapedTextTable.h"

using Engine::ShapedTextTable;

namespace {

std::unique_ptr<ShapedTextTable::Entry> Entry(const std::string& text) {
    auto entry = std::make_unique<ShapedTextTable::Entry>();
    entry->text = text;
    entry->prepared.visible = text;
    return entry;
}

}  // namespace

// Texts whose hashes crowd a few slots (the last ones wrapping round the end of the table) are all
// found after any of them is taken, and what was handed out stays where it was while the table grows.
TEST(ShapedTextTable, CrowdedTextsStayFoundAcrossTakesAndGrowth) {
    // Hashes chosen by hand: ten texts fill 32 slots, with runs at home 3 and at the last slot (31),
    // which wraps to the start.
    const std::vector<std::size_t> homes = {3, 3, 4, 3, 31, 31, 0, 31, 1, 3};
    for (std::size_t taken = 0; taken < homes.size(); ++taken) {
        ShapedTextTable table;
        std::vector<const Engine::PreparedText*> handed;
        for (std::size_t i = 0; i < homes.size(); ++i) {
            handed.push_back(&table.Add(homes[i], Entry("t" + std::to_string(i))).prepared);
        }
        auto out = table.Take("t" + std::to_string(taken), homes[taken]);
        ASSERT_NE(out, nullptr) << taken;
        EXPECT_EQ(out->prepared.visible, "t" + std::to_string(taken));
        EXPECT_EQ(table.Count(), homes.size() - 1);
        for (std::size_t i = 0; i < homes.size(); ++i) {
            const auto* found = table.Find("t" + std::to_string(i), homes[i]);
            if (i == taken) {
                EXPECT_EQ(found, nullptr) << taken;
            } else {
                ASSERT_NE(found, nullptr) << "taken " << taken << ", looking for " << i;
                EXPECT_EQ(&found->prepared, handed[i]);
            }
        }
        // A text held under another hash, or not held, is not found; taking it again takes nothing.
        EXPECT_EQ(table.Find("t0", homes[0] + 1), nullptr);
        EXPECT_EQ(table.Take("t" + std::to_string(taken), homes[taken]), nullptr);
    }
}

TEST(ShapedTextTable, ManyTextsTakenInTurnLeaveTheRestFound) {
    ShapedTextTable table;
    constexpr int Count = 2000;
    for (int i = 0; i < Count; ++i) {
        const std::string text = "Region " + std::to_string(i);
        table.Add(ShapedTextTable::Hash(text), Entry(text));
    }
    for (int i = 0; i < Count; i += 3) {
        const std::string text = "Region " + std::to_string(i);
        ASSERT_NE(table.Take(text, ShapedTextTable::Hash(text)), nullptr) << i;
    }
    for (int i = 0; i < Count; ++i) {
        const std::string text = "Region " + std::to_string(i);
        EXPECT_EQ(table.Find(text, ShapedTextTable::Hash(text)) != nullptr, i % 3 != 0) << i;
    }
    table.Clear();
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Find("Region 1", ShapedTextTable::Hash("Region 1")), nullptr);
}

// A text's extent is read from its slot, the text compared there when it is short and at its entry
// when it is long: texts under one hash, of every length around the slot's room, alike but for their
// last byte or a NUL, each find their own extent, before and after others are taken and the table
// grows.
TEST(ShapedTextTable, EachTextFindsItsOwnExtentUnderOneHash) {
    std::vector<std::string> texts;
    for (std::size_t length = 28; length <= 52; ++length) {
        texts.push_back(std::string(length, 'a'));
        texts.push_back(std::string(length - 1, 'a') + 'b');
    }
    texts.push_back(std::string("a\0b", 3));
    texts.push_back(std::string("a\0c", 3));
    texts.push_back("");
    constexpr std::size_t Hash = 7;
    const auto extentOf = [](std::size_t i) {
        return ShapedTextTable::Extent{static_cast<float>(i) + 0.5f, static_cast<float>(i % 4 + 1)};
    };
    ShapedTextTable table;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto entry = Entry(texts[i]);
        entry->prepared.width = extentOf(i).width;
        entry->prepared.lines = extentOf(i).lines;
        table.Add(Hash, std::move(entry));
    }
    for (std::size_t i = 0; i < texts.size(); i += 5) ASSERT_NE(table.Take(texts[i], Hash), nullptr) << i;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const ShapedTextTable::Extent* extent = table.FindExtent(texts[i], Hash);
        const ShapedTextTable::Entry* entry = table.Find(texts[i], Hash);
        if (i % 5 == 0) {
            EXPECT_EQ(extent, nullptr) << i;
            EXPECT_EQ(entry, nullptr) << i;
            continue;
        }
        ASSERT_NE(extent, nullptr) << texts[i].size();
        ASSERT_NE(entry, nullptr) << texts[i].size();
        EXPECT_EQ(*extent, extentOf(i)) << texts[i].size();
        EXPECT_EQ(entry->text, texts[i]);
    }
    EXPECT_EQ(table.FindExtent("a", Hash), nullptr);
    EXPECT_EQ(table.FindExtent(std::string(52, 'a') + 'a', Hash), nullptr);
    EXPECT_EQ(table.FindExtent(texts[1], Hash + 1), nullptr);
}
