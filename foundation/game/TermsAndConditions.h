#pragma once
#include <string>

namespace carrom {

// Where the settings screen's legal pages live.
struct TermsAndConditions {
    std::string TermsOfUseUrl;
    std::string PrivacyPolicyUrl;

    template <class V>
    void Fields(V& v) {
        v("TermsOfUseUrl", TermsOfUseUrl);
        v("PrivacyPolicyUrl", PrivacyPolicyUrl);
    }
};

}  // namespace carrom
