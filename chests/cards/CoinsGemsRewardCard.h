#pragma once
#include <memory>
#include <string>

#include "chests/cards/RewardCard.h"
#include "chests/widgets/CardPrize.h"
#include "engine/reactive/ReactiveProperty.h"
#include "foundation/game/CurrencyType.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// The card of a "Coins" or "Gems" entry: the amount the popup drew, counted up on the balance while
// icons fly to it.
//
// The credit itself is saved the moment it is made, held back from the shown balance until the count-up
// shows it (UserSaveFile's pending part): the popup credits an ordinary entry when the chest opens, and
// the card credits an extra entry when its video has been watched. So a game killed in the middle of an
// opening has lost nothing that the chest gave.
class CoinsGemsRewardCard final : public RewardCard {
public:
    // Editor values.
    void SetPictures(eng::Ref<eng::SceneObject> coins, eng::Ref<eng::SceneObject> gems) {
        _coins = coins;
        _gems = gems;
    }
    void SetPrizes(eng::Ref<CardPrize> coinsPrize, eng::Ref<CardPrize> gemsPrize) {
        _coinsPrize = coinsPrize;
        _gemsPrize = gemsPrize;
    }
    void SetCollectionSound(AudioModel sound) { _collectionSound = std::move(sound); }

    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<IAdsService> adsService, std::shared_ptr<UserSaveFile> userSaveFile) {
        RewardCard::Construct(std::move(adsService));
        _userSaveFile = std::move(userSaveFile);
    }

    // The currency of a "Coins" or "Gems" entry.
    static CurrencyType CurrencyOf(const std::string& description) {
        return description == "Coins" ? CurrencyType::Coins : CurrencyType::Gems;
    }
    // Credits and saves `amount` of the entry's currency, held back from the shown balance.
    static void Credit(UserSaveFile& userSaveFile, const std::string& description, int amount);

    void Initialize(const std::string& description, const ChestRewardItem& chestItem,
                    eng::Ref<eng::SceneObject> coinsTarget, eng::Ref<eng::SceneObject> gemsTarget,
                    MovablePowerCollector* powerCollector, int amount) override;
    eng::Task<> ShowSmallRewardAsync(eng::CancellationToken ct) override;
    eng::Task<> ShowLargeRewardAsync(eng::CancellationToken ct) override;
    eng::Task<> TurnExtraToRewardSmallAsync(eng::CancellationToken ct) override;
    eng::Task<> TurnExtraToRewardBigAsync(eng::CancellationToken ct) override;
    // Shows the credited amount on the balance at once.
    void CollectInstantly() override;

    int Amount() const { return _amount; }

private:
    // What one credit works on, copied so that a reveal still running keeps its own entry when the popup
    // sets the card up for the next one (collect all during a reveal).
    struct Credit_ {
        eng::ReactiveProperty<int>* balance = nullptr;
        int amount = 0;
        CurrencyType currency = CurrencyType::Coins;
        eng::Ref<CardPrize> prize;
        eng::Ref<eng::SceneObject> target;
    };

    Credit_ SetRewardValues();
    eng::Task<> CollectRewardAsync(Credit_ credit);
    // An extra entry's video was watched: credit (saved), turn the face, count it up.
    eng::Task<> TurnAndCollectAsync(bool small, eng::CancellationToken ct);

    eng::Ref<eng::SceneObject> _coins;
    eng::Ref<eng::SceneObject> _gems;
    eng::Ref<CardPrize> _coinsPrize;
    eng::Ref<CardPrize> _gemsPrize;
    std::string _descriprionFormatCoins = "{0} coins";
    std::string _descriprionFormatGems = "{0} gems";
    float _collectionDelay = 0.3f;
    float _collectionDuration = 0.5f;
    AudioModel _collectionSound;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    int _amount = 0;
    eng::ReactiveProperty<int>* _balance = nullptr;
    eng::Ref<CardPrize> _prize;
    eng::Ref<eng::SceneObject> _targetTransform;
    std::string _description;
    eng::Ref<eng::SceneObject> _coinsTarget;
    eng::Ref<eng::SceneObject> _gemsTarget;
};

}  // namespace carrom
