#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Instantiate.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Tests/Support/RuntimeFixture.h"

using Engine::ContentSizeFitter;
using Engine::HorizontalLayoutGroup;
using Engine::LayoutElement;
using Engine::RectTransform;
using Engine::SceneObject;
using Engine::VerticalLayoutGroup;

namespace {

class LayoutResultsTest : public TestSupport::RuntimeFixture {};

// A value to the hundredth, without trailing zeros: "120.67", "30", "-0.5".
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string number = text;
    number.erase(number.find_last_not_of('0') + 1);
    if (number.back() == '.') number.pop_back();
    return number == "-0" ? "0" : number;
}

// Every rectangle of the tree, depth first: name, local position and size.
void Describe(const SceneObject& object, std::string& out) {
    if (const RectTransform* rect = RectTransform::Of(object)) {
        const auto position = rect->GetLocalPosition();
        const auto size = rect->GetSize();
        out += object.GetName() + " " + Number(position.x) + "," + Number(position.y) + " " + Number(size.x) + "x" +
               Number(size.y) + ";";
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) Describe(object.GetChild(i), out);
}

// A row as the table views make them: a horizontal group of cells, each with a layout element and
// a label below it, under a column that fits its height.
SceneObject& Table(int rows, int cells) {
    SceneObject& root = SceneObject::Create("Column");
    root.AddComponent<RectTransform>().SetSizeDelta({400, 10});
    auto& column = root.AddComponent<VerticalLayoutGroup>();
    column.spacing = 2;
    column.childControlWidth = true;
    column.childControlHeight = true;
    column.childForceExpandHeight = false;
    root.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < rows; ++r) {
        SceneObject& row = root.CreateChild("Row" + std::to_string(r));
        row.AddComponent<Engine::Image>();
        auto& group = row.AddComponent<HorizontalLayoutGroup>();
        group.spacing = 4;
        group.childControlWidth = true;
        group.childControlHeight = true;
        row.AddComponent<LayoutElement>().preferredHeight = 30.0f + float(r);
        for (int c = 0; c < cells; ++c) {
            SceneObject& cell = row.CreateChild("Cell" + std::to_string(c));
            cell.AddComponent<LayoutElement>().preferredWidth = 40.0f + 10.0f * float(c);
            auto& label = cell.CreateChild("Label").AddComponent<Engine::UiTextLabel>();
            label.fontSize = 16;
            label.text = "v" + std::to_string(r * cells + c);
        }
    }
    return root;
}

void LayOut(SceneObject& root) { Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*RectTransform::Of(root)); }

}  // namespace

// The rectangles layouts give over trees whose layout parts come and go, as recorded: nested groups,
// fitters, inactive children, parts added and removed, and clones laid out in their own right. How
// the layouts find an object's parts must leave every one of them as it is.
TEST_F(LayoutResultsTest, LayoutsGiveTheRectanglesTheyGaveBefore) {
    struct Case {
        const char* name;
        // Changes the table after its first layout; it is laid out again after.
        std::function<void(SceneObject& root)> change;
        const char* expected;
    };
    const auto child = [](SceneObject& root, int row) -> SceneObject& { return root.GetChild(static_cast<std::size_t>(row)); };
    const std::vector<Case> cases = {
        {"as built", {},
         "Column 0,0 400x97;Row0 0,33.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;Row1 0,1 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x32;Cell0 -139.67,0 120.67x32;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;Cell2 129.67,0 140.67x32;"
         "Label 0,0 100x100;"},
        {"a row inactive", [&](SceneObject& root) { child(root, 1).SetActive(false); },
         "Column 0,0 400x64;Row0 0,17 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;"
         "Row1 0,-15.5 400x31;Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;"
         "Label 0,0 100x100;Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-16 400x32;"
         "Cell0 -139.67,0 120.67x32;Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x32;Label 0,0 100x100;"},
        {"a cell's layout element removed",
         [&](SceneObject& root) { Engine::DestroyImmediate(child(child(root, 0), 1).GetComponent<LayoutElement>()); },
         "Column 0,0 400x97;Row0 0,33.5 400x30;Cell0 -131.33,0 137.33x30;Label 0,0 100x100;"
         "Cell1 -10,0 97.33x30;Label 0,0 100x100;Cell2 121.33,0 157.33x30;Label 0,0 100x100;Row1 0,1 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x32;Cell0 -139.67,0 120.67x32;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;Cell2 129.67,0 140.67x32;"
         "Label 0,0 100x100;"},
        {"a group on a cell lays its label out",
         [&](SceneObject& root) {
             auto& group = child(child(root, 2), 0).AddComponent<HorizontalLayoutGroup>();
             group.childControlWidth = true;
             group.childControlHeight = true;
             group.childForceExpandWidth = false;
         },
         "Column 0,0 400x97;Row0 0,33.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;Row1 0,1 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x32;Cell0 -139.67,0 120.67x32;"
         "Label -50.51,0 19.65x32;Cell1 -10,0 130.67x32;Label 0,0 100x100;Cell2 129.67,0 140.67x32;"
         "Label 0,0 100x100;"},
        {"a layout element added to a label under a cell's group",
         [&](SceneObject& root) {
             SceneObject& cell = child(child(root, 2), 1);
             auto& group = cell.AddComponent<HorizontalLayoutGroup>();
             group.childControlWidth = true;
             group.childForceExpandWidth = false;
             child(cell, 0).AddComponent<LayoutElement>().preferredWidth = 90;
         },
         "Column 0,0 400x165;Row0 0,67.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;Row1 0,35 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x100;Cell0 -139.67,0 120.67x100;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x100;Label -20.33,0 90x100;Cell2 129.67,0 140.67x100;"
         "Label 0,0 100x100;"},
        {"a row's group removed",
         [&](SceneObject& root) { Engine::DestroyImmediate(child(root, 0).GetComponent<HorizontalLayoutGroup>()); },
         "Column 0,0 400x97;Row0 0,33.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;Row1 0,1 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x32;Cell0 -139.67,0 120.67x32;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;Cell2 129.67,0 140.67x32;"
         "Label 0,0 100x100;"},
        {"a row's group disabled", [&](SceneObject& root) { child(root, 1).GetComponent<HorizontalLayoutGroup>()->SetEnabled(false); },
         "Column 0,0 400x97;Row0 0,33.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;Row1 0,1 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x32;Cell0 -139.67,0 120.67x32;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;Cell2 129.67,0 140.67x32;"
         "Label 0,0 100x100;"},
        {"a fitter on a cell",
         [&](SceneObject& root) {
             SceneObject& cell = child(child(root, 1), 2);
             cell.AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
         },
         "Column 0,0 400x97;Row0 0,33.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;Row1 0,1 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 60x31;Label 0,0 100x100;Row2 0,-32.5 400x32;Cell0 -139.67,0 120.67x32;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;Cell2 129.67,0 140.67x32;"
         "Label 0,0 100x100;"},
        {"many layout elements on a row",
         [&](SceneObject& root) {
             for (int i = 0; i < 4; ++i) child(root, 2).AddComponent<LayoutElement>().minHeight = 40.0f + float(i);
         },
         "Column 0,0 400x108;Row0 0,39 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;"
         "Row1 0,6.5 400x31;Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;"
         "Label 0,0 100x100;Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x43;"
         "Cell0 -139.67,0 120.67x43;Label 0,0 100x100;Cell1 -10,0 130.67x43;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x43;Label 0,0 100x100;"},
        {"a nested column in a cell",
         [&](SceneObject& root) {
             SceneObject& cell = child(child(root, 0), 0);
             auto& nested = cell.AddComponent<VerticalLayoutGroup>();
             nested.childControlHeight = true;
             nested.childControlWidth = true;
             cell.CreateChild("Extra").AddComponent<LayoutElement>().preferredHeight = 50;
         },
         "Column 0,0 400x97;Row0 0,33.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,10.93 120.67x8.14;"
         "Extra 0,-4.07 120.67x21.86;Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;"
         "Label 0,0 100x100;Row1 0,1 400x31;Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;"
         "Label 0,0 100x100;Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-32.5 400x32;"
         "Cell0 -139.67,0 120.67x32;Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x32;Label 0,0 100x100;"},
        {"a row cloned in",
         [&](SceneObject& root) { Engine::Instantiate(child(root, 1), &root, Engine::ParentPose::KeepLocal).SetName("Clone"); },
         "Column 0,0 400x130;Row0 0,50 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;"
         "Row1 0,17.5 400x31;Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;"
         "Label 0,0 100x100;Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-16 400x32;"
         "Cell0 -139.67,0 120.67x32;Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x32;Label 0,0 100x100;Clone 0,-49.5 400x31;Cell0 -139.67,0 120.67x31;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;Cell2 129.67,0 140.67x31;"
         "Label 0,0 100x100;"},
        {"a row cloned and changed",
         [&](SceneObject& root) {
             SceneObject& clone = Engine::Instantiate(child(root, 0), &root, Engine::ParentPose::KeepLocal);
             clone.SetName("Clone");
             Engine::DestroyImmediate(clone.GetComponent<LayoutElement>());
             clone.AddComponent<LayoutElement>().preferredHeight = 12;
         },
         "Column 0,0 400x111;Row0 0,40.5 400x30;Cell0 -139.67,0 120.67x30;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x30;Label 0,0 100x100;Cell2 129.67,0 140.67x30;Label 0,0 100x100;Row1 0,8 400x31;"
         "Cell0 -139.67,0 120.67x31;Label 0,0 100x100;Cell1 -10,0 130.67x31;Label 0,0 100x100;"
         "Cell2 129.67,0 140.67x31;Label 0,0 100x100;Row2 0,-25.5 400x32;Cell0 -139.67,0 120.67x32;"
         "Label 0,0 100x100;Cell1 -10,0 130.67x32;Label 0,0 100x100;Cell2 129.67,0 140.67x32;"
         "Label 0,0 100x100;Clone 0,-49.5 400x12;Cell0 -139.67,0 120.67x12;Label 0,0 100x100;"
         "Cell1 -10,0 130.67x12;Label 0,0 100x100;Cell2 129.67,0 140.67x12;Label 0,0 100x100;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& root = Table(3, 3);
        LayOut(root);
        if (c.change) {
            c.change(root);
            LayOut(root);
        }
        std::string described;
        Describe(root, described);
        EXPECT_EQ(described, c.expected);
        Engine::DestroyImmediate(&root);
    }
}
