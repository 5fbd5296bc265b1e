/*
 * Builds one JSON text by appending to a single string that nested lambdas share by reference: one
 * writes a number, one an array of four named numbers, and one joins an occurrence count with
 * three such arrays. The outer loop uses the last of these for the event itself and again for each
 * of its periods. Values come from arithmetic on the loop indices, so equal arguments give equal
 * text.
 */
#pragma once

#include <string>

// A generated event roll-up reply shaped like the server's: a location, then events with an
// occurrence count, nested health, vulnerability and landscape counts, and period buckets.
// Numbers arrive both as JSON numbers and as numeric strings, as they do from the server.
namespace BenchSupport {

inline std::string MakeEventRollupReply(int events, int periodsPerEvent) {
    static const char* const Names[] = {"Heat wave", "Flooding", "Wild fire smoke", "Extreme cold",
                                        "Deforested \\u00e1rea", "Restoration \\/ intervention"};
    static const char* const Health[] = {"respiratory illness", "heat stroke", "injuries", "deaths"};
    static const char* const Vulnerable[] = {"children under five", "elderly people", "homes", "roads"};
    static const char* const Features[] = {"trees", "stumps", "water", "soil"};
    std::string out;
    // One block of counts for the event and one per period, at an estimated 900 bytes each. A
    // longer text still fits, at the price of regrowing.
    out.reserve(static_cast<std::size_t>(events) * (periodsPerEvent + 1) * 900);
    out += "{\n  \"location\": {\"country\": \"Kenya\", \"province\": \"Nairobi\", \"city\": \"Nairobi\"},\n";
    out += "  \"events\": [\n";
    // Takes the value in tenths and drops a zero fraction: 49 is written as 4.9 and 180 as 18. It
    // expects no negative values, whose remainder would not map to a digit.
    auto number = [&](long long value, bool asText) {
        if (asText) out += '"';
        out += std::to_string(value / 10);
        if (value % 10 != 0) {
            out += '.';
            out += static_cast<char>('0' + value % 10);
        }
        if (asText) out += '"';
    };
    // Four named counts; the one at `textIndex` arrives as a numeric string.
    auto counts = [&](const char* key, const char* nameKey, const char* valueKey, const char* const* names,
                      long long seed, long long step, long long modulus, int textIndex, const char* extra) {
        out += std::string(", \"") + key + "\": [";
        for (int k = 0; k < 4; ++k) {
            if (k > 0) out += ", ";
            out += std::string("{\"") + nameKey + "\": \"" + names[k] + "\", \"" + valueKey + "\": ";
            // For the first event the health seed is 49, so the four values are 4.9, "18", 31.1
            // and 44.2, the second one quoted.
            number((seed + k * step) % modulus, k == textIndex);
            out += extra;
            out += "}";
        }
        out += "]";
    };
    // Writes members without the surrounding braces, which the caller adds. The occurrence count
    // must come first, since each array starts with a comma.
    auto slice = [&](long long seed) {
        out += "\"event_occurance\": ";
        number(seed % 977 + 10, seed % 3 == 0);
        counts("health_outcome", "health_outcome_name", "health_outcome_num", Health, seed * 7, 131, 5003, 1, "");
        counts("vulnerability", "vulnerability_name", "vulnerability_value", Vulnerable, seed * 13, 71, 20011, 2, "");
        counts("landscape_feature", "feature_name", "feature_value", Features, seed * 17, 29, 90001, 3,
               ", \"unit\": \"hectares\", \"represents\": \"forest cover\"");
    };
    for (int e = 0; e < events; ++e) {
        out += e > 0 ? ",\n    {" : "    {";
        out += "\"event_name\": \"" + std::string(Names[e % 6]) + " " + std::to_string(e) + "\", ";
        slice(e * 31 + 7);
        out += ", \"by_period\": [";
        for (int p = 0; p < periodsPerEvent; ++p) {
            if (p > 0) out += ", ";
            // Pads the month to two digits: p = 8 gives 2020-09, 9 gives 2020-10 and 12 gives
            // 2021-01.
            out += "\n      {\"period\": \"" + std::to_string(2020 + p / 12) + "-" + (p % 12 < 9 ? "0" : "") +
                   std::to_string(p % 12 + 1) + "\", ";
            slice(e * 31 + p * 101 + 3);
            out += "}";
        }
        out += "]}";
    }
    out += "\n  ]\n}\n";
    return out;
}

}  // namespace BenchSupport
