#pragma once
#include <memory>

#include "engine/core/Scene.h"
#include "store/shop/ProductInfo.h"
#include "store/shop/ShopController.h"

namespace carrom {

// The shop screen as the editor would lay it out: its own canvas, a scroll view with the gems section
// above the coins section, pack tiles from one template.
class ShopBuilder {
public:
    // The packs the shop ships with; the remote configuration overrides them by position.
    static std::shared_ptr<ProductConfig> DefaultProducts();
    static ShopController& Build(eng::Scene& scene, std::shared_ptr<ProductConfig> products);
    static ProductView& MakeProductView(eng::SceneObject& parent);
};

}  // namespace carrom
