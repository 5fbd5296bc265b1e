// Measuring short labels as the table and chart views do: 10,000 distinct labels shaped from
// nothing, and the same labels measured again from the face's cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Text/Font.h"
#include "Engine/Text/TextMeasure.h"

using Engine::Font;
using Engine::TextMeasure;

namespace {

constexpr int LabelCount = 10000;

// The running number makes each label distinct, while the words around it repeat: i = 10 gives
// "2024-03 10 Toronto". The second word changes once per eight labels.
std::vector<std::string> Labels() {
    const char* words[] = {"Households", "Toronto", "2024-03", "Individuals", "Gaza", "received", "12,345", "Średnia"};
    std::vector<std::string> labels;
    for (int i = 0; i < LabelCount; ++i)
        labels.push_back(std::string(words[i % 8]) + " " + std::to_string(i) + " " + words[(i / 8) % 8]);
    return labels;
}

void MeasureUncached(benchmark::State& state) {
    const Font& font = Font::Default();
    const std::vector<std::string> labels = Labels();
    for (auto _ : state) {
        // Cleared inside the loop, or the rounds after the first would find their labels in the
        // cache. The clearing itself is timed as well.
        TextMeasure::ClearCache(font);
        float total = 0;
        for (const std::string& label : labels) total += TextMeasure::LineWidth(label, font, 18);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * LabelCount);
}

// The bar chart's labels, the first time they are seen: what Chart/BarBuildFirst adds to Chart/BarBuild.
void MeasureChartLabelsUncached(benchmark::State& state) {
    const Font& font = Font::Default();
    std::vector<std::string> labels;
    for (int i = 0; i < LabelCount; ++i) labels.push_back("Region " + std::to_string(i));
    for (auto _ : state) {
        state.PauseTiming();
        TextMeasure::ClearCache(font);
        state.ResumeTiming();
        float total = 0;
        for (const std::string& label : labels) total += TextMeasure::PreferredSize(label, font, 0.5f).x;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * LabelCount);
}

void MeasureCached(benchmark::State& state) {
    const Font& font = Font::Default();
    const std::vector<std::string> labels = Labels();
    // Fills the cache before the clock starts, with the same font and size as the timed loop. That
    // loop then asks for the height when wrapped at 90 instead of the line width.
    for (const std::string& label : labels) TextMeasure::LineWidth(label, font, 18);
    for (auto _ : state) {
        float total = 0;
        for (const std::string& label : labels) total += TextMeasure::WrappedHeight(label, font, 18, 90);
        // Using the sum keeps the compiler from dropping the measuring calls.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * LabelCount);
}

}  // namespace

BENCHMARK(MeasureUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureChartLabelsUncached)->Unit(benchmark::kMillisecond);
BENCHMARK(MeasureCached)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
