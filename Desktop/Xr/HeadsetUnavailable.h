#pragma once

#include <stdexcept>

namespace Desktop::Xr {

// Why headset mode cannot start, worded for the person who asked for it: the cause and, where a
// package or a step would help, which.
class HeadsetUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Desktop::Xr
