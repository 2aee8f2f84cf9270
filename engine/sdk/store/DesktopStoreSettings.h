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

// The desktop store's catalogue and behaviour.
struct DesktopStoreSettings {
    std::vector<DesktopStoreProduct> products;
    // The store does not start: purchasing is unavailable on this machine.
    bool failInitialization = false;
    // The store never answers its start.
    bool neverAnswerInitialization = false;

    template <class V>
    void Fields(V& v) {
        v("products", products);
        v("failInitialization", failInitialization);
        v("neverAnswerInitialization", neverAnswerInitialization);
    }
};

}  // namespace eng::sdk
