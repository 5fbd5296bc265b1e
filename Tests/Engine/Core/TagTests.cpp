#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::SceneObject;

namespace {
class TagTest : public TestSupport::RuntimeFixture {};
}  // namespace

TEST_F(TagTest, ObjectsStartUntaggedAndClonesKeepTheirTags) {
    SceneObject& camera = SceneObject::Create("Camera");
    SceneObject& child = camera.CreateChild("Child");
    EXPECT_TRUE(camera.CompareTag("Untagged"));
    camera.SetTag("MainCamera");
    child.SetTag("Player");
    EXPECT_EQ(camera.GetTag(), "MainCamera");
    EXPECT_FALSE(camera.CompareTag("maincamera"));

    SceneObject& clone = Engine::Instantiate(camera);
    EXPECT_TRUE(clone.CompareTag("MainCamera"));
    EXPECT_TRUE(clone.GetChild(0).CompareTag("Player"));
}

TEST_F(TagTest, ObjectsSharingATagChangeItApart) {
    SceneObject& first = SceneObject::Create("First");
    SceneObject& second = SceneObject::Create("Second");
    for (SceneObject* object : {&first, &second}) object->SetTag(std::string("Marker") + "s");
    first.SetTag("Other");
    EXPECT_EQ(first.GetTag(), "Other");
    EXPECT_EQ(second.GetTag(), "Markers") << "the tag outlives the text it was set from";
    second.SetTag("Untagged");
    EXPECT_TRUE(second.CompareTag("Untagged"));
    EXPECT_EQ(&second.GetTag(), &SceneObject::Create("Fresh").GetTag()) << "one copy of each tag";
}

TEST_F(TagTest, TheHideAndDontSaveFlagIsOffUnlessSetAndClonesKeepIt) {
    SceneObject& helper = SceneObject::Create("Helper Camera");
    SceneObject& child = helper.CreateChild("Child");
    EXPECT_FALSE(helper.hideAndDontSave);
    helper.hideAndDontSave = true;

    SceneObject& clone = Engine::Instantiate(helper);
    EXPECT_TRUE(clone.hideAndDontSave);
    EXPECT_FALSE(clone.GetChild(0).hideAndDontSave);
    child.hideAndDontSave = true;
    EXPECT_TRUE(Engine::Instantiate(helper).GetChild(0).hideAndDontSave);
    EXPECT_FALSE(SceneObject::Create("Plain").hideAndDontSave);
}
