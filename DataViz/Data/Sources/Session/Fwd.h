#pragma once

// Declarations of the bearer session's types, for headers that only name them.
namespace DataViz::Data::Sources {
class ApiAuthSession;
struct SignInRequest;
struct SignInResponse;
}  // namespace DataViz::Data::Sources
