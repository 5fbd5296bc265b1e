#pragma once

#include "DataViz/Data/Sources/Hooks/IApiHook.h"

namespace DataViz::Data::Sources {

// What the two summary domains (food security, citizen reports) share: a monthly default period,
// day/week/month choices that apply to the trends set only, a grouping choice, no event, age or
// proximity controls.
class SummaryHook : public IApiHook {
public:
    std::optional<std::string_view> DefaultPeriod() const override { return "month"; }
    bool OmitPeriodWhenDatesSet() const override { return false; }
    const std::vector<ChoiceEntry>& EventNames() const override;
    const std::vector<ChoiceEntry>& PeriodChoices() const override;
    bool ShowsGroupBy() const override { return true; }
    bool ShowsEventName() const override { return false; }
    bool ShowsAge() const override { return false; }
    bool ShowsProximity() const override { return false; }
    bool IsPeriodEnabled(std::string_view aspectId) const override;
    bool OwnsDatasetId(std::string_view datasetId) const override;

protected:
    // Group-by country, province, city and status: the splits both summary domains offer.
    static std::vector<DrilldownDimension> LocationAndStatusGroupBy();
    // The data set that is split by period.
    virtual std::string_view TrendsId() const = 0;
};

}  // namespace DataViz::Data::Sources
