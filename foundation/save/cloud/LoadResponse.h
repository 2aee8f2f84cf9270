/*
 * Carries the result of a cloud load: a status and, on success, the loaded text.
 */
#pragma once
#include <string>

#include "foundation/save/cloud/ComparisonResult.h"
#include "foundation/save/cloud/LoadingStatus.h"

namespace carrom {

struct LoadResponse {
    LoadResponse() = default;
    // Text alone means success, even when it is empty.
    explicit LoadResponse(std::string content) : status(LoadingStatus::Succeeded), content(std::move(content)) {}
    explicit LoadResponse(LoadingStatus status) : status(status) {}

    LoadingStatus status = static_cast<LoadingStatus>(0);
    std::string content;
    ComparisonResult comparisonResult = ComparisonResult::None;
};

}  // namespace carrom
