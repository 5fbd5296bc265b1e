#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "DataViz/Data/DataPoint.h"
#include "DataViz/Visualization/Configs/SummaryConfig.h"
#include "DataViz/Visualization/Elements/Fwd.h"
#include "DataViz/Visualization/Host/VisualizationBaseOf.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/Fwd.h"

namespace DataViz::Visualization::Views {

// A data set as a grid of selectable cards, each a title and a value: the statistics of the
// primary series the configuration switches on, then the data set's headline counts. Cloned from an
// authored template holding the canvas, the card grid and an inactive card template.
class SummaryView : public VisualizationBaseOf<SummaryConfig> {
public:
    static constexpr std::string_view MissingWiringMessage =
        "SummaryView requires VisualizationStage/SummaryTemplate wiring (content with card template).";

    // Authored; each, when empty, the first one below the view (inactive ones included).
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Elements::SummaryContentElement> content;
    Engine::Ref<Elements::SummaryCardElement> cardTemplate;

    SummaryView() = default;
    // Out of line, where the parts' types are complete: a clone re-points its parts at its own.
    SummaryView(const SummaryView& other);

    // The cards of the last build; the template stays.
    void Clear() override;

    // A card from the template named and titled cardTitle showing cardValue, selectable as point
    // (without one, a detail point of the title and 0).
    void CreateCard(const std::string& cardTitle, const std::string& cardValue, const Data::DataSeries* series,
                    std::optional<Data::DataPoint> point);

protected:
    void Awake() override { EnsureWiring(); }
    void OnValidate() override { EnsureWiring(); }
    // Raises Engine::InvalidOperationException with MissingWiringMessage without the content or the
    // card template.
    void Build() override;

private:
    void EnsureWiring();
    void DeactivateTemplate() const;
    // The inactive card every card is copied from, made on the first card after the last clear: the
    // template's clone with its element view and button, so a card only takes its data, its texts
    // and its own listener.
    Elements::SummaryCardElement* CardPrototype(const Data::DataSeries* series);
    // At once after a build; with the cards at the frame's end on a clear, in their one batch.
    enum class Dropping { Now, AtFrameEnd };
    void DropCardPrototype(Dropping dropping);

    Engine::Transient<Engine::Ref<Elements::SummaryCardElement>> cardPrototype;
};

}  // namespace DataViz::Visualization::Views
