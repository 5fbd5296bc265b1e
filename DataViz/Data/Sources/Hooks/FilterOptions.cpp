#include "DataViz/Data/Sources/Hooks/FilterOptions.h"

#include "DataViz/Data/DataQueryFilters.h"

namespace DataViz::Data::Sources {

FilterOptions FilterOptions::Empty() {
    FilterOptions options;
    options.group_by_options = DataQueryFilters::GroupByOptions();
    return options;
}

void FilterOptions::DescribeFields(Engine::Json::FieldList<FilterOptions>& fields) {
    fields.Add("countries", &FilterOptions::countries)
        .Add("provinces", &FilterOptions::provinces)
        .Add("cities", &FilterOptions::cities)
        .Add("statuses", &FilterOptions::statuses)
        .Add("genders", &FilterOptions::genders)
        .Add("group_by_options", &FilterOptions::group_by_options);
}

}  // namespace DataViz::Data::Sources
