/*
 * Checks the table that maps layer numbers to names and the bit masks built from those numbers.
 * The first three tests go through the shared table, where definitions persist until the runtime
 * is reset, so they run on a fixture. The mask test works on plain values and needs none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Layers.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::LayerMask;
using Engine::Layers;

namespace {
class LayersTest : public TestSupport::RuntimeFixture {};
}  // namespace

TEST_F(LayersTest, BuiltInNamesAndUndefinedNames) {
    const struct {
        const char* name;
        // The expected layer is -1 where the name is unknown; lookup is exact, so neither "ui" nor
        // "UI " finds "UI".
        int layer;
    } cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5},
                 {"Grabbable", -1}, {"", -1}, {"ui", -1}, {"UI ", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
        if (c.layer >= 0) {
            EXPECT_EQ(Layers::LayerToName(c.layer), c.name);
        }
    }
    // A slot without a name and a number outside 0 to 31 both give an empty string.
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
}

TEST_F(LayersTest, DefinedLayersAreFoundRenamedAndGoneAfterAReset) {
    Layers::Define(8, "Grabbable");
    Layers::Define(9, "NoCollideWithPlayer");
    Layers::Define(8, "Grabbable");  // a scene registered twice
    EXPECT_EQ(Layers::NameToLayer("Grabbable"), 8);
    EXPECT_EQ(Layers::NameToLayer("NoCollideWithPlayer"), 9);
    // The unknown name adds no bit and spoils nothing: 256 | 32 = 288.
    EXPECT_EQ(Layers::GetMask({"Grabbable", "UI", "Nope"}).bits, (1u << 8) | (1u << 5));

    // Renaming a layer frees its old name.
    Layers::Define(8, "Handles");
    EXPECT_EQ(Layers::NameToLayer("Grabbable"), -1);
    EXPECT_EQ(Layers::LayerToName(8), "Handles");

    Engine::Runtime::Reset();
    EXPECT_EQ(Layers::NameToLayer("Handles"), -1);
    EXPECT_EQ(Layers::NameToLayer("NoCollideWithPlayer"), -1);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
}

TEST_F(LayersTest, BadDefinitionsAreRefusedAndChangeNothing) {
    Layers::Define(8, "Grabbable");
    const struct {
        int layer;
        // In order: numbers out of range, built-in layers renamed, blank names, then names already
        // held by layers 5 and 8.
        const char* name;
    } cases[] = {{-1, "A"}, {32, "A"}, {2, "A"}, {0, "Floor"}, {9, ""}, {9, "  "}, {9, "UI"}, {9, "Grabbable"}};
    for (const auto& c : cases)
        EXPECT_THROW(Layers::Define(c.layer, c.name), std::invalid_argument) << c.layer << " '" << c.name << "'";
    EXPECT_EQ(Layers::LayerToName(9), "");
    EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(Layers::NameToLayer("Grabbable"), 8);
    // Repeating a built-in layer's own name is accepted.
    EXPECT_NO_THROW(Layers::Define(5, "UI"));
}

TEST(LayerMask, SetOperations) {
    // Numbers outside 0 to 31 give an empty mask.
    EXPECT_EQ(LayerMask::Of(-1), LayerMask::Nothing());
    EXPECT_EQ(LayerMask::Of(32), LayerMask::Nothing());
    EXPECT_TRUE(LayerMask::Of(31).Contains(31));
    const LayerMask mask = LayerMask::Of(0) | LayerMask::Of(4);
    EXPECT_TRUE(mask.Contains(4));
    EXPECT_FALSE(mask.Contains(5));
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_TRUE((~mask).Contains(5));
    EXPECT_FALSE((~mask & mask).Contains(4));
    EXPECT_TRUE(LayerMask::Nothing().IsEmpty());
}
