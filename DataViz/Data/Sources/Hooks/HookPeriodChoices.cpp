#include "DataViz/Data/Sources/Hooks/HookPeriodChoices.h"

namespace DataViz::Data::Sources {

const std::vector<ChoiceEntry>& HookPeriodChoices::Summary() {
    static const std::vector<ChoiceEntry> choices = {{"Day", "day"}, {"Week", "week"}, {"Month", "month"}};
    return choices;
}

const std::vector<ChoiceEntry>& HookPeriodChoices::EventRollup() {
    static const std::vector<ChoiceEntry> choices = [] {
        std::vector<ChoiceEntry> list = {{"All", ""}};
        list.insert(list.end(), Summary().begin(), Summary().end());
        return list;
    }();
    return choices;
}

}  // namespace DataViz::Data::Sources
