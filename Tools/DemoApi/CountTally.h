#pragma once

#include <set>

namespace Tools::DemoApi {

// How many records fell into a bucket and how many distinct households or participants made them.
struct CountTally {
    int count = 0;
    std::set<int> members;

    void Add(int member) {
        ++count;
        members.insert(member);
    }

    void Merge(const CountTally& other) {
        count += other.count;
        members.insert(other.members.begin(), other.members.end());
    }

    int Distinct() const { return static_cast<int>(members.size()); }
};

}  // namespace Tools::DemoApi
