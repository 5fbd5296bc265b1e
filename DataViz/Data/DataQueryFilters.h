#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "DataViz/Data/ApiQueryKey.h"
#include "DataViz/Data/DataSet.h"

namespace DataViz::Data {

// One query to the web API: optional texts, where a blank text counts as unset.
struct DataQueryFilters {
    std::optional<std::string> country;
    std::optional<std::string> province;
    std::optional<std::string> city;
    std::optional<std::string> gender;
    std::optional<std::string> status;
    std::optional<std::string> dateFrom;
    std::optional<std::string> dateTo;
    std::optional<std::string> groupBy;
    // The selected hook's id; never sent as a query pair.
    std::optional<std::string> dataType;
    std::optional<std::string> period;
    std::optional<std::string> eventName;
    std::optional<std::string> age;
    std::optional<std::string> ageMin;
    std::optional<std::string> ageMax;
    std::optional<std::string> proximityDistance;
    // Client only: the chosen drill-down dimension; never sent and never stamped.
    std::optional<std::string> drilldownBy;

    DataQueryFilters Clone() const { return *this; }
    // A blank country clears province and city; else a blank province clears city.
    void SanitizeLocationParents();
    // "?name=value&..." for the non-blank fields of `keys`, in the keys' order; "" when none.
    // Values are trimmed and percent-escaped as UTF-8.
    std::string ToQueryString(std::span<const ApiQueryKey> keys) const;
    // Writes the non-blank filters, trimmed, as extras of the set, overwriting extras of the same key.
    void CopyToDataSet(DataSet* data) const;
    // The field a key reads; none for a number outside the enumeration.
    const std::optional<std::string>* Field(ApiQueryKey key) const;
    std::optional<std::string>* Field(ApiQueryKey key) {
        return const_cast<std::optional<std::string>*>(std::as_const(*this).Field(key));
    }

    // "", "country", "province", "city", "status", "gender": the grouping choices when the API
    // offers none.
    static const std::vector<std::string>& GroupByOptions();

    bool operator==(const DataQueryFilters&) const = default;
};

}  // namespace DataViz::Data
