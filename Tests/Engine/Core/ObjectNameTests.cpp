#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

// A plain object, as an asset is: it keeps its name in the base.
class Asset : public Engine::Object {
public:
    Asset() = default;
    explicit Asset(std::string name) : Object(std::move(name)) {}
    Asset(const Asset&) = default;
};

class ObjectNameTest : public TestSupport::RuntimeFixture {};

}  // namespace

// Each way a plain object comes by its name, and what a copy of it reads: its own name, changed
// apart from the original's.
TEST_F(ObjectNameTest, APlainObjectKeepsItsOwnNameAndACopyTakesIt) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<Asset>()> make;
        std::string name;
    };
    const std::vector<Case> cases = {
        {"unnamed", [] { return std::make_unique<Asset>(); }, ""},
        {"named when made", [] { return std::make_unique<Asset>("Surface"); }, "Surface"},
        {"an empty name when made", [] { return std::make_unique<Asset>(""); }, ""},
        {"named later",
         [] {
             auto asset = std::make_unique<Asset>();
             asset->SetName("Later");
             return asset;
         },
         "Later"},
        {"renamed",
         [] {
             auto asset = std::make_unique<Asset>("First");
             asset->SetName("Second");
             return asset;
         },
         "Second"},
        {"renamed to empty",
         [] {
             auto asset = std::make_unique<Asset>("First");
             asset->SetName("");
             return asset;
         },
         ""},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<Asset> original = c.make();
        EXPECT_EQ(original->GetName(), c.name) << c.what;
        Asset copy(*original);
        EXPECT_EQ(copy.GetName(), c.name) << c.what;
        copy.SetName(c.name + " (Copy)");
        EXPECT_EQ(copy.GetName(), c.name + " (Copy)") << c.what;
        EXPECT_EQ(original->GetName(), c.name) << c.what;
    }
}

// A name ends with its object: objects made later in the same memory, named or not, read only
// their own.
TEST_F(ObjectNameTest, ANameDiesWithItsObject) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Asset>> assets;
        for (int i = 0; i < 200; ++i)
            assets.push_back(round == 1 ? std::make_unique<Asset>() : std::make_unique<Asset>("Asset " + std::to_string(i)));
        for (int i = 0; i < 200; ++i) {
            const std::string expected = round == 1 ? "" : "Asset " + std::to_string(i);
            EXPECT_EQ(assets[static_cast<std::size_t>(i)]->GetName(), expected) << "round " << round;
        }
    }
    // Scene objects and components keep theirs apart from the base's.
    Engine::SceneObject& object = Engine::SceneObject::Create("Holder");
    EXPECT_EQ(object.GetTransform().GetName(), "Holder");
    object.GetTransform().SetName("Renamed");
    EXPECT_EQ(object.GetName(), "Renamed");
    EXPECT_EQ(Engine::Instantiate(object).GetTransform().GetName(), "Renamed(Clone)");
}
