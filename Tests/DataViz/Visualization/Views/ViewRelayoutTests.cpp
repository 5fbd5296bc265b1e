#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataViz/Scenes/SummaryTemplate.h"
#include "DataViz/Scenes/TableTemplate.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Configs/TableConfig.h"
#include "DataViz/Visualization/Host/VisualizationBase.h"
#include "DataViz/Visualization/Views/SummaryView.h"
#include "DataViz/Visualization/Views/TableView.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/RectTransform.h"
#include "Tests/DataViz/Visualization/StageStandIn.h"
#include "Tests/Support/CultureScope.h"
#include "Tests/Support/RuntimeFixture.h"

namespace {

using namespace DataViz::Visualization;
using Engine::SceneObject;

// Tables and summaries built over views that were built, cleared and built again: whatever the
// earlier builds left (rows and cards going at the end of the frame, prototypes, placed and settled
// rectangles), the layout gives what it gives a view built once.
class ViewRelayoutTest : public TestSupport::RuntimeFixture {
protected:
    ViewRelayoutTest() {
        tableConfig.SetIdentity("Table");
        summaryConfig.SetIdentity("Summary");
        stageFace.tableTemplate = &tableParts.view;
        stageFace.summaryTemplate = &summaryTemplate;
    }

    // count points with labels, values and an extra column; none (not even a series) below 0.
    static DataViz::Data::DataSetPtr Points(int count) {
        auto set = std::make_shared<DataViz::Data::DataSet>();
        set->id = "citizen-reporter-trends";
        set->title = "Reports";
        if (count < 0) return set;
        auto& series = set->series.emplace_back();
        series.unit = "reports";
        for (int i = 0; i < count; ++i) {
            auto& point = series.points.emplace_back("p" + std::to_string(i), "Ward " + std::to_string(i), float(3 + 7 * i));
            point.SetExtra("status", i % 2 == 0 ? "open" : "closed");
        }
        return set;
    }

    Views::VisualizationBase& Show(const VisualizationConfig& config, int points) {
        Views::VisualizationBase* view = config.CreateView(&stage.GetTransform());
        EXPECT_NE(view, nullptr);
        view->Bind(Points(points), &config);
        return *view;
    }

    // A value to the hundredth: "-139.67", "30.00".
    static std::string Number(float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        return text;
    }

    // Every shown rectangle below object, depth first, indented by depth: local position and size
    // (an emptied table's header keeps the name it had, which is no matter of layout).
    static void Describe(const SceneObject& object, std::string& out, std::size_t depth = 0) {
        if (!object.IsActiveSelf() || object.IsDestroyRequested()) return;
        if (const auto* rect = Engine::RectTransform::Of(object)) {
            const auto position = rect->GetLocalPosition();
            const auto size = rect->GetSize();
            out += std::string(depth, ' ') + Number(position.x) + "," + Number(position.y) + " " + Number(size.x) + "x" +
                   Number(size.y) + "\n";
        }
        for (std::size_t i = 0; i < object.GetChildCount(); ++i) Describe(object.GetChild(i), out, depth + 1);
    }

    static std::string Described(const Views::VisualizationBase& view) {
        std::string out;
        Describe(view.GetSceneObject(), out);
        return out;
    }

    TestSupport::CultureScope culture{TestSupport::CultureScope::English()};
    TableConfig tableConfig;
    SummaryConfig summaryConfig;
    SceneObject& stage = SceneObject::Create("Stage");
    DataViz::Scenes::TableTemplate::Parts tableParts = DataViz::Scenes::TableTemplate::Author(&stage);
    Views::SummaryView& summaryTemplate = DataViz::Scenes::SummaryTemplate::Author(&stage);
    VisualizationTesting::StageStandIn& stageFace = stage.AddComponent<VisualizationTesting::StageStandIn>();
};

TEST_F(ViewRelayoutTest, AViewClearedAndBuiltAgainLaysOutAsAFreshOne) {
    // What comes between the first build and the last one, on the view built first.
    enum class Frames { Between, None };
    struct Case {
        const char* name;
        int first;
        // Bound in this order after the first build, each followed by a frame or not.
        std::vector<int> then;
        Frames frames;
    };
    const std::vector<Case> cases = {
        {"more points after a frame", 3, {12}, Frames::Between},
        {"fewer points after a frame", 12, {3}, Frames::Between},
        {"the same points again in the frame of the first build", 7, {7}, Frames::None},
        {"three builds in one frame, the clears' rows still there", 12, {5, 9}, Frames::None},
        {"emptied, then built again", 9, {-1, 6}, Frames::Between},
        {"emptied in the frame of the build", 9, {-1}, Frames::None},
        {"emptied after a frame", 9, {0}, Frames::Between},
    };
    for (const VisualizationConfig* config : std::vector<const VisualizationConfig*>{&tableConfig, &summaryConfig}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(config->DisplayName() + ": " + c.name);
            Views::VisualizationBase& rebuilt = Show(*config, c.first);
            if (c.frames == Frames::Between) Step();
            // As the build leaves it (a set without series builds nothing, and the frame's layout
            // lays the emptied view out), as the frame's layout leaves it (what that frame shows,
            // the cleared rows still there), and once they are gone.
            std::vector<std::string> stages;
            for (std::size_t i = 0; i < c.then.size(); ++i) {
                rebuilt.Bind(Points(c.then[i]), config);
                if (c.frames == Frames::Between && i + 1 < c.then.size()) Step();
            }
            if (c.then.back() >= 0) stages.push_back(Described(rebuilt));
            Step();
            stages.push_back(Described(rebuilt));
            Step();
            stages.push_back(Described(rebuilt));
            Views::VisualizationBase& fresh = Show(*config, c.then.back());
            Step(2);
            const std::string expected = Described(fresh);
            EXPECT_EQ(stages, std::vector<std::string>(stages.size(), expected));
            Engine::DestroyImmediate(&rebuilt.GetSceneObject());
            Engine::DestroyImmediate(&fresh.GetSceneObject());
        }
    }
}

}  // namespace
