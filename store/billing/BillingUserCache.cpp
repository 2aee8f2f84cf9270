/*
 * Keeps the ownership of non-consumables and subscriptions between runs as encrypted JSON text.
 * Loading reads the text, decrypts it, parses it and only then copies the entries into the
 * products, so a failure in an earlier step leaves them unchanged. Saving goes the other way and
 * builds a new document from the products it is given. Consumables are left out in both
 * directions.
 */
#include "store/billing/BillingUserCache.h"

#include "engine/core/Clock.h"
#include "engine/core/Prefs.h"
#include "engine/json/PlainJson.h"
#include "engine/log/Log.h"
#include "foundation/security/StringEncryptor.h"

namespace carrom {

// The first match wins. The pointer refers into this object's own list, so it must not outlive the
// object or a change to that list.
const BillingProductUserCache* BillingUserCacheData::GetProductCache(const std::string& id) const {
    for (const auto& entry : _products)
        if (entry._id == id) return &entry;
    return nullptr;
}

const BillingSubscriptionUserCache* BillingUserCacheData::GetSubscription(const std::string& id) const {
    for (const auto& entry : _subscriptions)
        if (entry._id == id) return &entry;
    return nullptr;
}

std::string PrefsUserCacheProvider::Load() {
    return eng::Prefs::Current().GetString(_prefsKey);
}

void PrefsUserCacheProvider::Save(const std::string& value) {
    eng::Prefs::Current().SetString(_prefsKey, value);
    eng::Prefs::Current().Save();
}

void BillingUserCache::FillProductFromCache(const std::vector<std::shared_ptr<BillingProduct>>& products) {
    std::string text = _userCacheProvider->Load();
    if (text.empty()) return;
    try {
        // A failed decryption may come as an empty optional, which ends at the empty test below,
        // or as an exception, which is logged.
        text = StringEncryptor::TryDecrypt(text).value_or("");
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
        return;
    }
    if (text.empty()) return;
    // Parsing fills this temporary, so a document that throws halfway has touched no product.
    BillingUserCacheData data;
    try {
        eng::PlainJson::FromJsonOverwrite(data, text);
    } catch (const std::exception& e) {
        eng::EngineLog::Exception(e);
        return;
    }
    for (const auto& product : products) {
        const std::string& id = product->Definition().Id();
        switch (product->Definition().GetProductType()) {
            case ProductType::NonConsumable:
                // A product without an entry keeps its present status, but an entry that is not
                // purchased sets it back to None.
                if (auto* entry = data.GetProductCache(id))
                    product->PurchaseData().Status =
                        entry->Purchased() ? BillingProductStatus::Purchased : BillingProductStatus::None;
                break;
            case ProductType::Subscription:
                if (auto* entry = data.GetSubscription(id)) {
                    const eng::DateTime expiry = entry->ExpireDate();
                    // The expiry is compared with UTC time and its last tick still counts: with an
                    // expiry at tick 1000, tick 1000 gives Subscribed and tick 1001 gives None,
                    // not Expired.
                    product->SubscriptionData().Status = eng::Clock::UtcNow().Ticks() <= expiry.Ticks()
                                                             ? BillingSubscriptionStatus::Subscribed
                                                             : BillingSubscriptionStatus::None;
                    // Kept even when it has passed, so that the next save writes the same date
                    // again.
                    product->SubscriptionData().ExpireDate = expiry;
                }
                break;
            case ProductType::Consumable:
                break;
        }
    }
}

// The saved text is replaced as a whole, so pass the full product list: a product left out loses
// its entry. Entries are keyed by catalogue id, as loading expects.
void BillingUserCache::SaveProductsToCache(const std::vector<std::shared_ptr<BillingProduct>>& products) {
    BillingUserCacheData data;
    for (const auto& product : products) {
        switch (product->Definition().GetProductType()) {
            case ProductType::NonConsumable:
                data.AddProduct(product->Definition().Id(), product->PurchaseData().Receipt);
                break;
            case ProductType::Subscription:
                data.AddSubscription(product->Definition().Id(), product->SubscriptionData().Receipt,
                                     product->SubscriptionData().ExpireDate);
                break;
            case ProductType::Consumable:
                break;
        }
    }
    // Nothing is caught here, unlike in loading, so an exception from serializing, encrypting or
    // saving reaches the caller.
    _userCacheProvider->Save(StringEncryptor::Encrypt(eng::PlainJson::ToJson(data)));
}

}  // namespace carrom
