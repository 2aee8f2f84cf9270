/*
 * Shows the chests listed as owed in the player's file one after another in the chest popup, until
 * the list is empty, the work is cancelled or a chest stays on the list after its popup.
 */
#include "chests/popup/OwedChestsOpener.h"

#include <algorithm>

#include "chests/popup/ChestPopup.h"
#include "engine/di/Resolver.h"

namespace carrom {
namespace {

bool IsOwed(const UserSaveFile& save, int64_t number) {
    const auto& owed = save.Data().owedChests;
    return std::any_of(owed.begin(), owed.end(), [&](const OwedChest& entry) { return entry.Number == number; });
}

}  // namespace

void OwedChestsOpener::Construct(eng::Resolver& resolver) {
    _userSaveFile = resolver.Get<UserSaveFile>();
    _chestEngine = resolver.Get<ChestEngine>();
    if (!_popups)
        if (auto popups = resolver.TryGet<PopupController>()) _popups = eng::Ref<PopupController>(popups.get());
}

void OwedChestsOpener::Open() {
    // One run at a time: the flag is set before the task starts, so a second call meanwhile does
    // nothing.
    if (_opening || !_userSaveFile || _userSaveFile->Data().owedChests.empty()) return;
    _opening = true;
    eng::Forget(OpenAsync());
}

eng::Task<> OwedChestsOpener::OpenAsync() {
    eng::Ref<OwedChestsOpener> self(this);
    struct Done {
        eng::Ref<OwedChestsOpener> opener;
        ~Done() {
            // Runs on every way out, including an exception, and touches the opener only if it
            // still exists.
            if (auto* o = opener.Get()) o->_opening = false;
        }
    } done{self};
    auto save = _userSaveFile;
    auto engine = _chestEngine;
    eng::Ref<PopupController> popups = _popups;
    eng::CancellationToken token = _lifetime.Token();
    while (popups && !token.IsCancellationRequested() && !save->Data().owedChests.empty()) {
        // A copy, because the list may change while the popup is open.
        const OwedChest owed = save->Data().owedChests.front();
        {
            // What no popup took is dropped however the show ends.
            struct Untaken {
                std::shared_ptr<ChestEngine> engine;
                ~Untaken() { engine->TakeOpening(); }
            } untaken{engine};
            engine->BeginOwedOpening(owed.Number);
            auto shown = popups->ShowPopUpWithResultAsync<ChestPopup, ChestData>(owed.Chest, token);
            co_await shown;
        }
        // Without this exit the loop could offer the same front entry over and over.
        if (IsOwed(*save, owed.Number)) co_return;  // no popup gave it: owed until the next start
    }
}

}  // namespace carrom
