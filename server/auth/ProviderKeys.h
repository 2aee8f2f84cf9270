#pragma once

namespace carrom {

// The provider key that every linked social identity carries.
struct ProviderKeys {
    static constexpr const char* Facebook = "facebook";
};

}  // namespace carrom
