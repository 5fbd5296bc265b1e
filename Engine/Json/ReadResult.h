#pragma once

#include <string>

namespace Engine::Json {

// The outcome of reading one JSON text as a record.
//   ok && hasRecord    an object was read into `value`
//   ok && !hasRecord   the text was `null`, empty or JSON white space only; `value` holds defaults
//   !ok                malformed text or not an object; `error` says why without quoting the text
template <typename T>
struct ReadResult {
    bool ok = false;
    bool hasRecord = false;
    T value{};
    std::string error;
};

}  // namespace Engine::Json
