#include "framework/ui/BuildInfo.h"

#include <utility>

namespace carrom {

void BuildInfo::Construct(int major, int minor, int buildIndex, std::string vcsRevision) {
    _major = major;
    _minor = minor;
    _internalBuildIndex = buildIndex;
    _vcsRevision = std::move(vcsRevision);
}

std::string BuildInfo::GetVersionName() const {
    return std::to_string(_major) + "." + std::to_string(_minor);
}

std::string BuildInfo::GetFullVersionName() const {
    std::string name = GetVersionName() + "." + std::to_string(_internalBuildIndex);
    // A build that knows no revision shows its numbers alone, not a dangling point.
    if (!_vcsRevision.empty()) name += "." + _vcsRevision;
    return name;
}

}  // namespace carrom
