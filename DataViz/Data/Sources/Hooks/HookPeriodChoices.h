#pragma once

#include <vector>

#include "DataViz/Data/Sources/Hooks/IApiHook.h"

namespace DataViz::Data::Sources {

// The period choice lists the hooks offer.
class HookPeriodChoices {
public:
    // Day, week, month.
    static const std::vector<ChoiceEntry>& Summary();
    // "All" (no period) first, then the summary choices.
    static const std::vector<ChoiceEntry>& EventRollup();
};

}  // namespace DataViz::Data::Sources
