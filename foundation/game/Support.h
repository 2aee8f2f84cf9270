#pragma once
#include <string>

namespace carrom {

// The support mail the settings screen composes.
struct Support {
    std::string EmailTo;
    std::string Subject;
    std::string Body;

    template <class V>
    void Fields(V& v) {
        v("EmailTo", EmailTo);
        v("Subject", Subject);
        v("Body", Body);
    }
};

}  // namespace carrom
