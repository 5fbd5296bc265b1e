#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "DataViz/Data/DataSet.h"
#include "Tests/Support/HeapBytes.h"

namespace DataViz::Data {

inline void PrintTo(const DataAttribute& attribute, std::ostream* out) {
    *out << '{' << '"' << attribute.key << "\": \"" << attribute.value << "\"}";
}

}  // namespace DataViz::Data

namespace MapperTesting {

using DataViz::Data::DataAttribute;
using DataViz::Data::DataSet;
using DataViz::Data::DataSetPtr;

inline std::vector<std::string> Ids(const std::vector<DataSetPtr>& sets) {
    std::vector<std::string> ids;
    for (const auto& set : sets) ids.push_back(set ? set->id : "<null>");
    return ids;
}

// The set with `id`; fails the test (and gives an empty set) when there is none.
inline const DataSet& SetById(const std::vector<DataSetPtr>& sets, std::string_view id) {
    for (const auto& set : sets)
        if (set->id == id) return *set;
    ADD_FAILURE() << "no data set " << id;
    static const DataSet none;
    return none;
}

struct ExpectedPoint {
    std::string id;
    std::string label;
    float value = 0.0f;
    std::vector<DataAttribute> extra;
};

// Every set holds one series; its points must be exactly these, in this order.
inline void ExpectPoints(const DataSet& set, const std::vector<ExpectedPoint>& expected) {
    SCOPED_TRACE(set.id);
    ASSERT_EQ(set.series.size(), 1u);
    const auto& points = set.series[0].points;
    ASSERT_EQ(points.size(), expected.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE("point " + std::to_string(i));
        EXPECT_EQ(points[i].id, expected[i].id);
        EXPECT_EQ(points[i].label, expected[i].label);
        EXPECT_FLOAT_EQ(points[i].value, expected[i].value);
        EXPECT_EQ(points[i].extra, expected[i].extra);
    }
}

// The bytes the heap holds for the sets `map` returns, while they are held.
template <typename Map>
std::size_t BytesHeldBy(Map map) {
    const std::size_t before = TestSupport::HeapBytesInUse();
    const std::vector<DataSetPtr> sets = map();
    const std::size_t after = TestSupport::HeapBytesInUse();
    EXPECT_FALSE(sets.empty());
    return after > before ? after - before : 0;
}

// A text of `bytes` bytes that no other text of a reply shares, such as a very long place name.
inline std::string LongName(std::size_t bytes) {
    std::string name;
    for (int i = 0; name.size() < bytes; ++i) name += "Territory " + std::to_string(i) + " ";
    name.resize(bytes);
    return name;
}

}  // namespace MapperTesting
