#pragma once
#include <memory>
#include <vector>

#include "store/billing/BillingProductDefinition.h"
#include "store/billing/StoreEmulationConfig.h"

namespace carrom {

namespace BillingResourcePath {
inline constexpr const char* BillingConfigPath = "BillingConfig";
}

// The store's settings asset: whether owned products are cached in the stored preferences, an emulator
// for tools, and a catalogue of its own (the game builds its catalogue from the configuration instead).
class BillingConfig {
public:
    bool _enableLocalCache = true;
    std::shared_ptr<StoreEmulationConfig> _emulationConfig;
    std::vector<BillingProductDefinition> _products;

    bool EnableLocalCache() const { return _enableLocalCache; }
    std::shared_ptr<IStoreEmulator> Emulator() const { return _emulationConfig; }
    const std::vector<BillingProductDefinition>& Products() const { return _products; }
};

}  // namespace carrom
