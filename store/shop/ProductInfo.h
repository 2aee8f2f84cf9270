#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "foundation/game/CurrencyData.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/ShopItem.h"

namespace carrom {

enum class ProductItemType { Default = 0, MostPopular = 1, BestValue = 2 };

// One pack of the shop: the store product that sells it, its tile's look and what it gives.
class ProductInfo {
public:
    ProductInfo() = default;
    ProductInfo(std::string id, std::string name, bool isSpecial, std::shared_ptr<eng::Sprite> sprite,
                CurrencyData currencyData)
        : _id(std::move(id)),
          _name(std::move(name)),
          _isSpecial(isSpecial),
          _sprite(std::move(sprite)),
          _currencyData(currencyData) {}

    const std::string& ID() const { return _id; }
    const std::string& Name() const { return _name; }
    bool IsSpecial() const { return _isSpecial; }
    const std::shared_ptr<eng::Sprite>& Sprite() const { return _sprite; }
    ProductItemType ItemType() const { return _itemType; }
    const carrom::CurrencyData& CurrencyData() const { return _currencyData; }

    // The remote entry's id, title, flag and amount; the currency stays the asset's.
    void Setup(const ShopItem& shopItem) {
        _id = shopItem.productid;
        _name = shopItem.Title;
        _isSpecial = shopItem.isSpecial;
        _currencyData.value = shopItem.Amount;
    }

private:
    std::string _id;
    std::string _name;
    bool _isSpecial = false;
    std::shared_ptr<eng::Sprite> _sprite;
    ProductItemType _itemType = ProductItemType::Default;
    carrom::CurrencyData _currencyData;
};

// The gem and coin packs; the remote configuration overrides its entries position by position.
class ProductConfig {
public:
    ProductConfig(std::vector<ProductInfo> gemProducts, std::vector<ProductInfo> coinProducts)
        : _gemProducts(std::move(gemProducts)), _coinProducts(std::move(coinProducts)) {}

    const std::vector<ProductInfo>& GemProducts() const { return _gemProducts; }
    const std::vector<ProductInfo>& CoinProducts() const { return _coinProducts; }

    // Only as many remote items as there are packs are used; packs beyond the remote list keep theirs.
    void SetupConfig(const RemoteGlobalConfig& remoteGlobalConfig) {
        const Shop& shop = remoteGlobalConfig.Data().Shop;
        for (size_t i = 0; i < _gemProducts.size() && i < shop.Gems.size(); ++i) _gemProducts[i].Setup(shop.Gems[i]);
        for (size_t i = 0; i < _coinProducts.size() && i < shop.Coins.size(); ++i)
            _coinProducts[i].Setup(shop.Coins[i]);
    }

private:
    std::vector<ProductInfo> _gemProducts;
    std::vector<ProductInfo> _coinProducts;
};

}  // namespace carrom
