#pragma once
#include <string>

#include "engine/core/DateTime.h"

namespace eng::sdk {

// A length of time as stores write it, an ISO 8601 duration in years, months, weeks and days ("P1M",
// "P1W", "P3D", "P1Y6M"). Empty when the text is not one.
struct StorePeriod {
    int years = 0;
    int months = 0;
    int days = 0;

    static StorePeriod Parse(const std::string& text);
    bool IsEmpty() const { return years == 0 && months == 0 && days == 0; }
    // `from` moved on by the period; a day past the end of a shorter month falls on its last day.
    DateTime After(DateTime from) const;
};

// A bought subscription as its receipt tells it, and, once the product's store document has given its
// periods, when the period it is in ends.
class SubscriptionInfo {
public:
    SubscriptionInfo(std::string productId, bool isAutoRenewing, DateTime purchaseDate, bool isFreeTrial,
                     bool hasIntroductoryPriceTrial, bool purchaseHistorySupported, std::string updateMetadata);

    const std::string& ProductId() const { return _productId; }
    bool IsAutoRenewing() const { return _isAutoRenewing; }
    DateTime PurchaseDate() const { return _purchaseDate; }
    bool IsFreeTrial() const { return _isFreeTrial; }
    bool HasIntroductoryPriceTrial() const { return _hasIntroductoryPriceTrial; }
    bool PurchaseHistorySupported() const { return _purchaseHistorySupported; }
    const std::string& UpdateMetadata() const { return _updateMetadata; }

    void SetPeriods(StorePeriod subscriptionPeriod, StorePeriod freeTrialPeriod);
    bool HasPeriod() const { return !_subscriptionPeriod.IsEmpty(); }

    // A renewing subscription runs to the end of the period that holds `now`; one that no longer renews
    // ends with its trial, or else with its first paid period. Without a known period it has no end
    // (MaxValue): a receipt the store still gives is one it still honours.
    DateTime ExpireDate(DateTime now) const;
    bool IsSubscribed(DateTime now) const { return now < ExpireDate(now); }
    bool IsExpired(DateTime now) const { return !IsSubscribed(now); }

private:
    std::string _productId;
    bool _isAutoRenewing;
    DateTime _purchaseDate;
    bool _isFreeTrial;
    bool _hasIntroductoryPriceTrial;
    bool _purchaseHistorySupported;
    std::string _updateMetadata;
    StorePeriod _subscriptionPeriod;
    StorePeriod _freeTrialPeriod;
};

}  // namespace eng::sdk
