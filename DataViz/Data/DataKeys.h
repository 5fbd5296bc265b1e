/*
 * Fixes one spelling for each key under which extras are written and looked up, so that writers
 * and readers of a point or set meet on the same text. The views refer to string literals, so they
 * stay valid for the whole run and need no owner.
 */
#pragma once

#include <string_view>

namespace DataViz::Data {

// The extra keys that mappers, filters, detail texts and drill-down rules share.
struct DataKeys {
    // The texts of Country, Province, City, Gender and Status are also written out as literals in
    // DataQueryFilters::GroupByOptions, so a changed spelling has to be made in both places.
    static constexpr std::string_view Country = "country";
    static constexpr std::string_view Province = "province";
    static constexpr std::string_view City = "city";
    static constexpr std::string_view Gender = "gender";
    static constexpr std::string_view DateFrom = "date_from";
    static constexpr std::string_view DateTo = "date_to";
    static constexpr std::string_view GroupBy = "group_by";
    static constexpr std::string_view Period = "period";
    // CopyToDataSet does not stamp this key, although the filters have a dataType field.
    static constexpr std::string_view DataType = "data_type";
    static constexpr std::string_view Source = "source";
    static constexpr std::string_view UniqueHouseholds = "unique_households";
    static constexpr std::string_view Individuals = "individuals";
    static constexpr std::string_view Children = "children";
    static constexpr std::string_view Status = "status";
    static constexpr std::string_view Requests = "requests";
    static constexpr std::string_view Reports = "reports";
    static constexpr std::string_view Participants = "participants";
    static constexpr std::string_view SampleSize = "sample_size";
    static constexpr std::string_view EventName = "event_name";
    static constexpr std::string_view EventOccurrence = "event_occurrence";
    static constexpr std::string_view HealthOutcome = "health_outcome";
    static constexpr std::string_view Vulnerability = "vulnerability";
    static constexpr std::string_view Age = "age";
    static constexpr std::string_view AgeMin = "age_min";
    static constexpr std::string_view AgeMax = "age_max";
    // The stored text is longer than the constant's name; lookups go by "proximity_distance".
    static constexpr std::string_view Proximity = "proximity_distance";
    static constexpr std::string_view FeatureName = "feature_name";
    static constexpr std::string_view FeatureUnit = "feature_unit";
    static constexpr std::string_view Represents = "represents";
};

}  // namespace DataViz::Data
