#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Tags are compared with regard to case.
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
    // The flag belongs to one object: setting it on the parent does not reach the child, so the
    // clone's child reads false.
    EXPECT_FALSE(clone.GetChild(0).hideAndDontSave);
    child.hideAndDontSave = true;
    // A clone made after the child's own flag is set carries it.
    EXPECT_TRUE(Engine::Instantiate(helper).GetChild(0).hideAndDontSave);
    EXPECT_FALSE(SceneObject::Create("Plain").hideAndDontSave);
}

TEST_F(TagTest, ATagsTextStaysPutWhileManyMoreTagsAreMade) {
    SceneObject& first = SceneObject::Create("First");
    first.SetTag("Early");
    const std::string& early = first.GetTag();
    std::vector<SceneObject*> others;
    for (int i = 0; i < 2000; ++i) {
        others.push_back(&SceneObject::Create("Other"));
        others.back()->SetTag("Tag " + std::to_string(i));
    }
    EXPECT_EQ(&first.GetTag(), &early);
    EXPECT_EQ(early, "Early");
    for (int i = 0; i < 2000; i += 499)
        EXPECT_TRUE(others[static_cast<std::size_t>(i)]->CompareTag("Tag " + std::to_string(i))) << i;
    others[7]->SetTag("Early");
    EXPECT_EQ(&others[7]->GetTag(), &early);
}
