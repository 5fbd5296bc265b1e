#pragma once

#include <openxr/openxr.h>

namespace TestSupport::FakeXr {

// The fake runtime's own pose arithmetic, in OpenXR's conventions: (a * b) is b expressed in a's
// frame taken to the frame a is in.
XrPosef Compose(const XrPosef& a, const XrPosef& b);
XrPosef Inverse(const XrPosef& pose);
XrVector3f Rotate(const XrQuaternionf& q, const XrVector3f& v);
inline constexpr XrPosef IdentityPose{{0, 0, 0, 1}, {0, 0, 0}};

}  // namespace TestSupport::FakeXr
