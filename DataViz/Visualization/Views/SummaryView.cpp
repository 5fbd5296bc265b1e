#include "DataViz/Visualization/Views/SummaryView.h"

#include <tuple>
#include <utility>
#include <vector>

#include "DataViz/Data/DataDetails.h"
#include "DataViz/Data/DataFormat.h"
#include "DataViz/Data/DataSeries.h"
#include "DataViz/Data/SeriesStats.h"
#include "DataViz/Interaction/Selection/DataElementView.h"
#include "DataViz/Visualization/Elements/SummaryCardElement.h"
#include "DataViz/Visualization/Elements/SummaryContentElement.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Platform/Log.h"
#include "Engine/Text/Culture.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutRebuilder.h"

namespace DataViz::Visualization::Views {

namespace {

struct Card {
    std::string title;
    std::string value;
    std::optional<Data::DataPoint> point;
};

}  // namespace

SummaryView::SummaryView(const SummaryView& other) = default;

void SummaryView::Clear() {
    EnsureWiring();
    // An authored template left active must survive: clearing takes only active children.
    DeactivateTemplate();
    DropCardPrototype(Dropping::AtFrameEnd);
    if (Elements::SummaryContentElement* grid = content.Get())
        grid->ClearDynamic();
    else
        VisualizationBase::Clear();
}

void SummaryView::Build() {
    EnsureWiring();
    Elements::SummaryContentElement* grid = content.Get();
    Elements::SummaryCardElement* card = cardTemplate.Get();
    if (grid == nullptr || card == nullptr) throw Engine::InvalidOperationException(std::string(MissingWiringMessage));
    // The grid is sized for the template's cards before any card comes, whatever comes: cards
    // spawned later stand in cells of their own size, so their insides need no placing again.
    grid->ApplyCardCellSize(card);
    const Data::DataSeries* series = PrimarySeries();
    const SummaryConfig* typed = TypedConfig();
    if (series == nullptr || typed == nullptr) return;
    DeactivateTemplate();

    const SummaryConfig& config = *typed;
    const Data::DataSet* data = BoundData().get();
    const std::string& unit = series->unit;
    const auto& points = series->points;
    const auto detail = [data](std::string_view title, float value, const Data::DataPoint* source) {
        return Data::DataDetails::DetailPoint(title, value, data, source);
    };
    std::vector<Card> cards;
    if (config.showCount) {
        const auto count = static_cast<long long>(points.size());
        cards.push_back({"Count", Engine::Culture::Current().FormatInteger(count),
                         detail("Count", static_cast<float>(count), points.empty() ? nullptr : &points.front())});
    }
    if (config.showSum) {
        const float sum = Data::SeriesStats::Sum(series);
        cards.push_back({"Sum", Data::DataFormat::Value(sum, unit), detail("Sum", sum, nullptr)});
    }
    if (config.showAverage) {
        const float average = Data::SeriesStats::Average(series);
        cards.push_back({"Average", Data::DataFormat::Value(average, unit), detail("Average", average, nullptr)});
    }
    for (const auto& [show, title, findMin] : {std::tuple{config.showMin, "Min", true}, std::tuple{config.showMax, "Max", false}}) {
        if (!show) continue;
        const Data::DataPoint* extreme = Data::SeriesStats::FindExtreme(series, findMin);
        const float value = extreme != nullptr ? extreme->value : 0.0f;
        cards.push_back({title, Data::DataFormat::Value(value, unit),
                         extreme != nullptr ? std::optional(detail(title, value, extreme)) : std::nullopt});
    }
    for (const auto& [label, text] : Data::DataDetails::DatasetMetrics(data)) {
        const auto number = Engine::Culture::Current().ParseNumber(text, true);
        cards.push_back({label, text, detail(label, number ? static_cast<float>(*number) : 0.0f, nullptr)});
    }

    for (Card& entry : cards) CreateCard(entry.title, entry.value, series, std::move(entry.point));
    DropCardPrototype(Dropping::Now);

    Engine::Canvas::ForceUpdateCanvases();
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<Engine::RectTransform&>(grid->GetTransform()));
    grid->RefreshScroll();
}

void SummaryView::CreateCard(const std::string& cardTitle, const std::string& cardValue, const Data::DataSeries* series,
                             std::optional<Data::DataPoint> point) {
    Elements::SummaryContentElement* grid = content.Get();
    Elements::SummaryCardElement* card = grid != nullptr ? grid->SpawnCard(CardPrototype(series), cardTitle) : nullptr;
    if (card == nullptr) return;
    card->Apply(cardTitle, cardTitle, cardValue);
    card->SetDetailPoint(point ? std::move(*point) : Data::DataDetails::DetailPoint(cardTitle, 0, BoundData().get(), nullptr));
    Interaction::DataElementView::AttachUi(&card->GetSceneObject(), BoundData(), series, &card->DetailPoint());
    // The grid sizes its cells itself, whatever a card's insides ask for: they feed no layout.
    Engine::LayoutRebuilder::MarkSettled(static_cast<const Engine::RectTransform&>(card->GetTransform()));
}

Elements::SummaryCardElement* SummaryView::CardPrototype(const Data::DataSeries* series) {
    if (Elements::SummaryCardElement* prototype = cardPrototype->Get()) return prototype;
    Elements::SummaryContentElement* grid = content.Get();
    Elements::SummaryCardElement* prototype = grid != nullptr ? grid->SpawnCardPrototype(cardTemplate.Get()) : nullptr;
    if (prototype == nullptr) return nullptr;
    Interaction::DataElementView::AttachUi(&prototype->GetSceneObject(), BoundData(), series, nullptr);
    // Its cards stand in cells the grid sizes, so it is never laid out: its layout parts are sorted
    // out here, once, for every card to take at their places.
    Engine::LayoutRebuilder::PrepareCopies(static_cast<const Engine::RectTransform&>(prototype->GetTransform()));
    *cardPrototype = prototype;
    return prototype;
}

void SummaryView::DropCardPrototype(Dropping dropping) {
    Elements::SummaryCardElement* prototype = cardPrototype->Get();
    cardPrototype->Reset();
    if (prototype == nullptr) return;
    if (dropping == Dropping::Now)
        Engine::DestroyImmediate(&prototype->GetSceneObject());
    else
        Engine::Destroy(&prototype->GetSceneObject());
}

void SummaryView::EnsureWiring() {
    if (!canvas) canvas = GetComponentInChildren<Engine::Canvas>(true);
    if (!content) content = GetComponentInChildren<Elements::SummaryContentElement>(true);
    if (!cardTemplate) cardTemplate = GetComponentInChildren<Elements::SummaryCardElement>(true);
}

void SummaryView::DeactivateTemplate() const {
    if (Elements::SummaryCardElement* card = cardTemplate.Get()) card->GetSceneObject().SetActive(false);
}

}  // namespace DataViz::Visualization::Views
