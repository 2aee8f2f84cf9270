#pragma once
#include <string>

namespace carrom {

// The build's version numbers and the revision of the source it was built from, as the build tools
// write them into the configuration. The full version text is what settings, support mails and the
// server sign-in show.
class BuildInfo {
public:
    void Construct(int major, int minor, int buildIndex, std::string vcsRevision);

    // "1.4"
    std::string GetVersionName() const;
    // "1.4.57.a1b2c3"; the four parts even without a revision: "2.0.15."
    std::string GetFullVersionName() const;

    template <class V>
    void Fields(V& v) {
        v("_major", _major);
        v("_minor", _minor);
        v("_internalBuildIndex", _internalBuildIndex);
        v("_vcsRevision", _vcsRevision);
    }

private:
    int _major = 1;
    int _minor = 0;
    int _internalBuildIndex = 0;
    std::string _vcsRevision;
};

}  // namespace carrom
