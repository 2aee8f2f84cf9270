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
    // Always four parts: the server and support read the revision's place even when it is empty.
    return GetVersionName() + "." + std::to_string(_internalBuildIndex) + "." + _vcsRevision;
}

}  // namespace carrom
