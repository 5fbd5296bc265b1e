#pragma once

#include <optional>
#include <string>

#include "Engine/Json/FieldList.h"

namespace DataViz::Data::Sources {

// The error body the API sends with a failed request, as far as the record mapper can read it:
// a text under "detail" (a list there, as in validation errors, reads as absent).
struct ApiErrorBody {
    std::optional<std::string> detail;

    static void DescribeFields(Engine::Json::FieldList<ApiErrorBody>& fields) {
        fields.Add("detail", &ApiErrorBody::detail);
    }
};

}  // namespace DataViz::Data::Sources
