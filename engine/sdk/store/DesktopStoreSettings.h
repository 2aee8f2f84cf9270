#pragma once
#include <string>
#include <vector>

namespace eng::sdk {

struct DesktopStoreProduct {
    std::string id;  // the store's product id
    std::string title;
    std::string description;
    double price = 0;
    std::string currency = "USD";

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("title", title);
        v("description", description);
        v("price", price);
        v("currency", currency);
    }
};

// What a product sold as a subscription runs for: its length and its free trial, as ISO 8601
// durations ("P1M", "P3D"); an empty trial is none.
struct DesktopSubscriptionTerms {
    std::string id;  // the store's product id
    std::string subscriptionPeriod;
    std::string freeTrialPeriod;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("subscriptionPeriod", subscriptionPeriod);
        v("freeTrialPeriod", freeTrialPeriod);
    }
};

// The desktop store's catalogue and behaviour.
struct DesktopStoreSettings {
    std::vector<DesktopStoreProduct> products;
    std::vector<DesktopSubscriptionTerms> subscriptions;
    // The store does not start: purchasing is unavailable on this machine.
    bool failInitialization = false;
    // The store never answers its start.
    bool neverAnswerInitialization = false;

    template <class V>
    void Fields(V& v) {
        v("products", products);
        v("subscriptions", subscriptions);
        v("failInitialization", failInitialization);
        v("neverAnswerInitialization", neverAnswerInitialization);
    }
};

}  // namespace eng::sdk
