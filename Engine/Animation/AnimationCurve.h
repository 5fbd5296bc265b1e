#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// A value keyed over time (seconds): between two keys it moves linearly, a rotation along the
// shorter arc (spherical interpolation); before the first key it holds the first value, after the
// last key the last. Keys are kept in time order; keys at one time make a step, the later key
// winning from that time on. A key whose time or value is not finite is not added.
//
//   AnimationCurve<Quaternion> swing{{0, Quaternion::Identity}, {1, Quaternion::Euler(0, 90, 0)}};
//   swing.Evaluate(0.5f);   // 45° about y
template <typename T>
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        T value{};
    };

    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Key> keys) {
        for (const Key& key : keys) AddKey(key.time, key.value);
    }

    void AddKey(float time, T value) {
        if (!std::isfinite(time) || !value.IsFinite()) return;
        const auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                                         [](float t, const Key& key) { return t < key.time; });
        keys_.insert(at, {time, value});
    }
    const std::vector<Key>& Keys() const { return keys_; }
    bool IsEmpty() const { return keys_.empty(); }

    // The default value for an empty curve.
    T Evaluate(float time) const {
        if (keys_.empty()) return T{};
        const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                           [](float t, const Key& key) { return t < key.time; });
        if (next == keys_.begin()) return keys_.front().value;
        if (next == keys_.end()) return keys_.back().value;
        const Key& before = *(next - 1);
        const float t = (time - before.time) / (next->time - before.time);
        return Interpolate(before.value, next->value, t);
    }

private:
    static Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Quaternion Interpolate(Quaternion a, Quaternion b, float t) { return Quaternion::Slerp(a, b, t); }

    std::vector<Key> keys_;
};

}  // namespace Engine
