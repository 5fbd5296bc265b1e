#include <gtest/gtest.h>

#include "DataViz/Core/ProjectLayers.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Layers.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using DataViz::ProjectLayers;
using Engine::Layers;

class ProjectLayersTest : public TestSupport::RuntimeFixture {};

TEST_F(ProjectLayersTest, TheApplicationsLayersAreNamedBesideTheBuiltInOnesAndAgainAfterAReset) {
    ProjectLayers::Define();
    ProjectLayers::Define();  // a host started twice in one process
    EXPECT_EQ(Layers::NameToLayer("Grabbable"), ProjectLayers::Grabbable);
    EXPECT_EQ(Layers::NameToLayer("NoCollideWithPlayer"), ProjectLayers::NoCollideWithPlayer);
    EXPECT_EQ(Layers::NameToLayer("Ground"), ProjectLayers::Ground);
    for (const char* builtIn : {"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"})
        EXPECT_GE(Layers::NameToLayer(builtIn), 0) << builtIn;

    Engine::Runtime::Reset();
    EXPECT_EQ(Layers::NameToLayer("Grabbable"), -1);
    ProjectLayers::Define();
    EXPECT_EQ(Layers::NameToLayer("Grabbable"), ProjectLayers::Grabbable);
}

}  // namespace
