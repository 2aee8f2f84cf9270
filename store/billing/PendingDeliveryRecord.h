#pragma once
#include <string>
#include <vector>

namespace carrom {

// Paid transactions that the game has been handed but not yet granted, kept in the stored preferences
// until the goods are saved; whatever is still here at a start is granted then.
class PendingDeliveryRecord {
public:
    static constexpr const char* PrefsKey = "StorePendingDelivery";

    struct Entry {
        std::string TransactionId;
        std::string ProductId;  // catalogue id

        template <class V>
        void Fields(V& v) {
            v("TransactionId", TransactionId);
            v("ProductId", ProductId);
        }
    };

    std::vector<Entry> Load() const;
    // Written to disk before it returns.
    void Add(const std::string& transactionId, const std::string& productId);
    void Remove(const std::string& transactionId);
    bool Contains(const std::string& transactionId) const;

private:
    void Save(const std::vector<Entry>& entries) const;
};

}  // namespace carrom
