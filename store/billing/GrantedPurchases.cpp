/*
 * Remembers granted transactions in the player's save and ties each one to the save that carries
 * its goods.
 */
#include "store/billing/GrantedPurchases.h"

#include <algorithm>

#include "foundation/game/UserSaveFile.h"

namespace carrom {

bool UserSaveGrantedPurchases::WasGranted(const std::string& transactionId) const {
    // Without an id or a save file nothing can have been remembered, so Grant likewise just runs
    // the callback.
    if (transactionId.empty() || !_userSaveFile) return false;
    const auto& granted = _userSaveFile->Data().grantedPurchases;
    return std::find(granted.begin(), granted.end(), transactionId) != granted.end();
}

bool UserSaveGrantedPurchases::Grant(const std::string& transactionId, const std::function<bool()>& grant) {
    if (transactionId.empty() || !_userSaveFile) return grant();
    // Opened before the grant, so that saves made inside it wait for the id.
    UserSaveFile::SaveBatch batch(*_userSaveFile);
    if (!grant()) return false;
    auto& granted = _userSaveFile->Data().grantedPurchases;
    granted.push_back(transactionId);
    // Drops the oldest first: with 33 entries, end() - 32 is the second one, so one goes.
    if (granted.size() > Kept) granted.erase(granted.begin(), granted.end() - Kept);
    _userSaveFile->Save();  // written as the batch ends, with the goods
    return true;
}

}  // namespace carrom
