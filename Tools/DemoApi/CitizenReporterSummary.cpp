/*
 * Makes one pass over the reports and adds each match to four tallies: overall, by location, by
 * status and by period. The tallies are then written out as JSON. Since all four see the same
 * reports, the status counts add up to the total.
 */
#include "Tools/DemoApi/CitizenReporterSummary.h"

#include <map>

#include "Tools/DemoApi/CountTally.h"
#include "Tools/DemoApi/LocationRows.h"
#include "Tools/DemoApi/TallyRows.h"

namespace Tools::DemoApi {

using Json = nlohmann::ordered_json;

Json CitizenReporterSummary::Build(const DemoData& data, const DemoQuery& query) {
    const auto& statuses = DemoData::CitizenStatuses();
    CountTally total;
    LocationRows byLocation(LocationRows::LevelFor(query.groupBy));
    // Indexed by report.status, which must therefore be a valid index into statuses.
    std::vector<CountTally> byStatus(statuses.size());
    // The map keeps its period labels in string order, whatever order the reports come in.
    std::map<std::string, CountTally> trends;

    for (const CitizenReport& report : data.reports) {
        // A report has no city of its own here; it counts where its participant belongs.
        int city = data.participantCities[report.participant];
        if (!query.MatchesCity(data.locations, city) || !query.Matches(query.status, statuses[report.status]) ||
            !query.MatchesDay(report.day)) {
            continue;
        }
        total.Add(report.participant);
        byLocation.Add(data.locations, city, report.participant);
        byStatus[report.status].Add(report.participant);
        trends[DemoDate::PeriodLabel(report.day, query.period)].Add(report.participant);
    }

    Json summary;
    summary["total_reports"] = total.count;
    summary["participants"] = total.Distinct();
    Json pipeline;
    // Goes over all statuses, so one without reports still appears with 0. ordered_json keeps
    // insertion order, which puts "total" last.
    for (std::size_t s = 0; s < statuses.size(); ++s) pipeline[statuses[s]] = byStatus[s].count;
    pipeline["total"] = total.count;
    summary["status"] = std::move(pipeline);
    summary["trends"] = TallyRows::ByPeriod(trends, "reports", "participants");
    summary["by_location"] = byLocation.ToJson(data.locations, "reports", "participants");
    summary["by_status"] = TallyRows::Named(statuses, byStatus, "status", "reports", "participants");
    return summary;
}

}  // namespace Tools::DemoApi
