#pragma once
#include <functional>
#include <memory>
#include <string>

namespace carrom {

class UserSaveFile;

// The transactions whose goods the game holds. A transaction is remembered in the very save that holds
// its goods, so a game killed after that save and before the store heard of it does not grant it again
// when the store brings it back: it is only confirmed then.
class IGrantedPurchases {
public:
    virtual ~IGrantedPurchases() = default;
    virtual bool WasGranted(const std::string& transactionId) const = 0;
    // Runs `grant`; when it says it granted, the transaction is written in one save with what it changed.
    virtual bool Grant(const std::string& transactionId, const std::function<bool()>& grant) = 0;
};

// Kept in the player's main save ("grantedPurchases"), the latest few only: a transaction comes back
// only until the store has been told of it, which is a moment after its grant.
class UserSaveGrantedPurchases final : public IGrantedPurchases {
public:
    static constexpr size_t Kept = 32;

    explicit UserSaveGrantedPurchases(std::shared_ptr<UserSaveFile> userSaveFile)
        : _userSaveFile(std::move(userSaveFile)) {}

    bool WasGranted(const std::string& transactionId) const override;
    bool Grant(const std::string& transactionId, const std::function<bool()>& grant) override;

private:
    std::shared_ptr<UserSaveFile> _userSaveFile;
};

}  // namespace carrom
