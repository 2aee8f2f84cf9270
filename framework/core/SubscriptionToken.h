#pragma once
#include <atomic>
#include <cstdint>

namespace carrom {

// One registration of a handler. Lambdas cannot be compared, so a handler is named by the token its
// subscription gave back; every subscription gets a token of its own, even for the same callable.
class SubscriptionToken {
public:
    SubscriptionToken() = default;

    // A token no other subscription has; safe from any thread.
    static SubscriptionToken Next() {
        static std::atomic<uint64_t> last{0};
        return SubscriptionToken(last.fetch_add(1, std::memory_order_relaxed) + 1);
    }

    uint64_t Id() const { return _id; }
    // False for a default token, which names no subscription.
    explicit operator bool() const { return _id != 0; }
    bool operator==(const SubscriptionToken&) const = default;

private:
    explicit SubscriptionToken(uint64_t id) : _id(id) {}

    uint64_t _id = 0;
};

}  // namespace carrom
