// Layout of a table as the table view builds it: a column of rows under a canvas, each row a line of
// six cells with a fitted text label. A full rebuild at 200 and 1,000 rows (the goal: 200 rows
// within 10 % of a 90 Hz frame, 1.1 ms), the frame's pending layout when nothing changed (nothing to
// do: layouts are marked when they change), when one label's text changed (nothing to do either: the
// cells are sized by their layout elements, the labels stretch inside them) and when one cell's
// preferred width changed (the table is laid out again).
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/UiTextLabel.h"
#include "Engine/UI/VerticalLayoutGroup.h"

using namespace Engine;

namespace {

constexpr int Cells = 6;

// Pointers into the scene, without ownership. They hold until the benchmark destroys the canvas
// object, which it must do itself.
struct Table {
    Canvas* canvas = nullptr;
    RectTransform* rows = nullptr;
};

Table BuildTable(int rowCount) {
    Table table;
    table.canvas = &SceneObject::Create("Canvas").AddComponent<Canvas>();
    table.canvas->GetRectTransform().SetSizeDelta({720, 900});
    SceneObject& rows = table.canvas->GetSceneObject().CreateChild("Rows");
    table.rows = &rows.AddComponent<RectTransform>();
    // Anchored along the top edge with the pivot at the top, the column spans the canvas's width
    // and grows downwards as rows are added.
    table.rows->SetAnchors({0, 1}, {1, 1});
    table.rows->SetPivot({0.5f, 1});
    auto& column = rows.AddComponent<VerticalLayoutGroup>();
    column.childControlWidth = column.childControlHeight = true;
    column.childForceExpandWidth = true;
    // Without forced height the rows keep their preferred 32 instead of sharing out spare space.
    // The fitter below then sizes the column to its content: 200 rows ask for 6,400 before any
    // spacing.
    column.childForceExpandHeight = false;
    rows.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int r = 0; r < rowCount; ++r) {
        SceneObject& row = rows.CreateChild("Row" + std::to_string(r));
        auto& line = row.AddComponent<HorizontalLayoutGroup>();
        line.childAlignment = Alignment::MiddleLeft;
        line.childControlWidth = line.childControlHeight = true;
        line.childForceExpandWidth = false;
        line.childForceExpandHeight = true;
        row.AddComponent<LayoutElement>().preferredHeight = 32;
        for (int c = 0; c < Cells; ++c) {
            SceneObject& cell = row.CreateChild("Cell");
            auto& element = cell.AddComponent<LayoutElement>();
            element.minWidth = 48;
            // The six cells prefer 90 to 140, together 690. On a canvas 720 wide that leaves 30
            // for the flexible widths to share.
            element.preferredWidth = 90 + 10 * c;
            element.flexibleWidth = 0.01f;
            auto& label = cell.CreateChild("Label").AddComponent<UiTextLabel>();
            // Numbers the cells across the whole table, so the texts differ: row 2, cell 3 reads
            // "Value 15".
            label.text = "Value " + std::to_string(r * Cells + c);
            label.enableAutoSizing = true;
            label.fontSizeMin = 10;
            label.fontSizeMax = 24;
            label.overflowMode = TextLabel::OverflowMode::Ellipsis;
            RectTransform& labelRect = label.GetRectTransform();
            // Stretched over the cell with a margin of 6 at the sides and 2 above and below, so a
            // cell of 90 by 32 leaves the label 78 by 28.
            labelRect.SetAnchors({0, 0}, {1, 1});
            labelRect.SetOffsetMin({6, 2});
            labelRect.SetOffsetMax({-6, -2});
        }
    }
    return table;
}

void Rebuild(benchmark::State& state) {
    const Table table = BuildTable(static_cast<int>(state.range(0)));
    // Forces the layout each round although nothing has changed, so the full cost is measured on
    // one unchanging table.
    for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*table.rows);
    state.counters["rows"] = static_cast<double>(state.range(0));
    DestroyImmediate(&table.canvas->GetSceneObject());
}

void IdleFrameCheck(benchmark::State& state) {
    const Table table = BuildTable(static_cast<int>(state.range(0)));
    // Works off the layouts left pending by building the table. Without it the first timed round
    // would carry that work.
    LayoutRebuilder::UpdatePendingLayouts();
    for (auto _ : state) LayoutRebuilder::UpdatePendingLayouts();
    DestroyImmediate(&table.canvas->GetSceneObject());
}

void OneTextChanged(benchmark::State& state) {
    const Table table = BuildTable(static_cast<int>(state.range(0)));
    LayoutRebuilder::UpdatePendingLayouts();
    // Follows the nesting BuildTable creates: first row, first cell, its label. A change to that
    // structure has to be matched here.
    auto& label = *table.rows->GetSceneObject().GetChild(0).GetChild(0).GetChild(0).GetComponent<UiTextLabel>();
    int changes = 0;
    for (auto _ : state) {
        // Alternates between "Value 1" and "Value 0". The label starts as "Value 0", so each
        // assignment, the first included, really changes the text.
        label.text = "Value " + std::to_string(++changes % 2);
        LayoutRebuilder::UpdatePendingLayouts();
    }
    DestroyImmediate(&table.canvas->GetSceneObject());
}

void OneCellResized(benchmark::State& state) {
    const Table table = BuildTable(static_cast<int>(state.range(0)));
    LayoutRebuilder::UpdatePendingLayouts();
    // One level above the label: the layout element sits on the cell itself.
    auto& element = *table.rows->GetSceneObject().GetChild(0).GetChild(0).GetComponent<LayoutElement>();
    int changes = 0;
    for (auto _ : state) {
        // Switches between 91 and 90, starting from the 90 that BuildTable gave the first cell, so
        // no round sets the width it already has.
        element.preferredWidth = 90.0f + static_cast<float>(++changes % 2);
        LayoutRebuilder::UpdatePendingLayouts();
    }
    DestroyImmediate(&table.canvas->GetSceneObject());
}

// Here building the objects is timed together with their first layout, and just the teardown is
// left out. Destroying the table each round keeps earlier tables from piling up in the scene.
void BuildAndFirstLayout(benchmark::State& state) {
    for (auto _ : state) {
        const Table table = BuildTable(static_cast<int>(state.range(0)));
        LayoutRebuilder::ForceRebuildLayoutImmediate(*table.rows);
        state.PauseTiming();
        DestroyImmediate(&table.canvas->GetSceneObject());
        state.ResumeTiming();
    }
}

}  // namespace

// The argument is the row count; with six cells a row, 200 rows make 1,200 labels and 1,000 rows
// make 6,000.
BENCHMARK(Rebuild)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(IdleFrameCheck)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneTextChanged)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneCellResized)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildAndFirstLayout)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
