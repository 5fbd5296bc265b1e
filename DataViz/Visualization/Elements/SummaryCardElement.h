#pragma once

#include <string_view>

#include "DataViz/Data/DataPoint.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Transient.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTextLabel.h"

namespace DataViz::Visualization::Elements {

// One summary card: a title and a value.
class SummaryCardElement : public Engine::Component {
public:
    using RequiredComponents = Engine::ComponentList<Engine::RectTransform, Engine::LayoutElement>;

    // Authored; filled in by the wiring when empty.
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::UiTextLabel> title;
    Engine::Ref<Engine::UiTextLabel> value;
    Engine::Ref<Engine::LayoutElement> layoutElement;

    // Finds what is missing: the labels named "Title" and "Value", else the first labels not taken
    // by the other role, and the card's size as its preferred size.
    void EnsureWiring();
    // Names the card's object and sets its title's and value's texts.
    void Apply(std::string_view objectName, std::string_view titleText, std::string_view valueText);
    // For a card cloned from a template: takes part in layout.
    void PrepareAsInstance();

    Engine::RectTransform& Rect() const { return static_cast<Engine::RectTransform&>(GetTransform()); }
    Engine::LayoutElement* Layout() const { return layoutElement.Get(); }
    // The preferred size, else the rectangle's size; at least 1.
    float TemplateWidth();
    float TemplateHeight();
    // preferred when above 0, else max(fallback, 1).
    static float PreferSize(float preferred, float fallback);

    // The point the card stands for when selected; the card keeps it while it lives.
    const Data::DataPoint& DetailPoint() const { return *detailPoint; }
    void SetDetailPoint(Data::DataPoint point) { detailPoint = std::move(point); }

protected:
    void Awake() override { EnsureWiring(); }
    void OnValidate() override { EnsureWiring(); }

private:
    void FindLabels();

    Engine::Transient<Data::DataPoint> detailPoint;
};

}  // namespace DataViz::Visualization::Elements
