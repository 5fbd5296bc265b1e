#pragma once

#include <string>

#include "Engine/Json/FieldList.h"

namespace DataViz::Data::Sources {

// The body of the sign-in POST. Holds the password: never log or keep one.
struct SignInRequest {
    std::string username;
    std::string password;

    static void DescribeFields(Engine::Json::FieldList<SignInRequest>& fields) {
        fields.Add("username", &SignInRequest::username).Add("password", &SignInRequest::password);
    }
};

}  // namespace DataViz::Data::Sources
