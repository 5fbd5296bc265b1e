#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Engine/Json/FieldList.h"

namespace DataViz::Data::Sources {

// The sign-in reply. Holds the bearer token: never log one.
struct SignInResponse {
    std::optional<std::string> access_token;
    // Blank means "bearer".
    std::optional<std::string> token_type;
    // Lifetime of the token in seconds.
    std::int32_t expires_in = 0;

    static void DescribeFields(Engine::Json::FieldList<SignInResponse>& fields) {
        fields.Add("access_token", &SignInResponse::access_token)
            .Add("token_type", &SignInResponse::token_type)
            .Add("expires_in", &SignInResponse::expires_in);
    }
};

}  // namespace DataViz::Data::Sources
