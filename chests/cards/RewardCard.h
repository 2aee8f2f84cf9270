#pragma once
#include <memory>
#include <string>

#include "chests/cards/PieceCredit.h"
#include "chests/cards/RewardCardView.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/ui/UiEvent.h"
#include "foundation/game/ChestRewardItem.h"
#include "framework/animations/AnimationElement.h"
#include "framework/sound/AudioModel.h"
#include "store/ads/IAdsService.h"

namespace carrom {

class MovablePowerCollector;

// One chest entry on a card, large (revealed one at a time) or small (the summary). A card has a reward
// face and an extra face; the extra face turns to the reward face once a rewarded video has been
// watched. The concrete cards fill the faces and credit the entry; the base plays the faces and tells
// the popup, through AnimationEvent, when it is busy.
class RewardCard : public eng::Component, public eng::IInjectable {
public:
    // Editor values.
    void SetView(eng::Ref<RewardCardView> view) { View = view; }
    void SetShowAnimation(eng::Ref<AnimationElement> animation) { _showAnimation = animation; }
    void SetSounds(AudioModel bigCard, AudioModel smallCard, AudioModel itemProgress, AudioModel turnCard) {
        _bigCardAudioModel = std::move(bigCard);
        _smallCardAudioModel = std::move(smallCard);
        _itemProgressAudioModel = std::move(itemProgress);
        _turnCardAudioModel = std::move(turnCard);
    }

    eng::Ref<RewardCardView> View;
    // On a large card: the summary copy of the entry it shows; set by the popup.
    eng::Ref<RewardCard> SmallCard;
    // Whether the entry's video has been paid; one flag for an entry's large card and its summary copy,
    // set by the popup, so that the copy knows it even when it loads after the payment.
    std::shared_ptr<bool> VideoPaid;
    eng::Event<bool> AnimationEvent;
    // Repeated pieces (not coins) that the entry's item can no longer take.
    eng::Event<int, bool> ExtraCoinsEvent;
    bool IsSmallCard = false;
    bool IsExtra = false;

    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<IAdsService> adsService) { _adsService = std::move(adsService); }

    // `amount` is the coins or gems the popup drew for the entry; `coinsTarget` and `gemsTarget` are
    // where balance icons fly. Sets IsExtra from the entry.
    virtual void Initialize(const std::string& description, const ChestRewardItem& chestItem,
                            eng::Ref<eng::SceneObject> coinsTarget, eng::Ref<eng::SceneObject> gemsTarget,
                            MovablePowerCollector* powerCollector, int amount) = 0;

    eng::Task<> ShowAsync(eng::CancellationToken ct, bool isSmallCard);
    virtual eng::Task<> ShowSmallExtraAsync(eng::CancellationToken ct);
    virtual eng::Task<> ShowSmallRewardAsync(eng::CancellationToken ct);
    virtual eng::Task<> ShowLargeExtraAsync(eng::CancellationToken ct);
    virtual eng::Task<> ShowLargeRewardAsync(eng::CancellationToken ct);
    virtual eng::Task<> TurnExtraToRewardSmallAsync(eng::CancellationToken ct);
    virtual eng::Task<> TurnExtraToRewardBigAsync(eng::CancellationToken ct);
    void OnAnimation(bool isAnimationOn) { AnimationEvent.Raise(isAnimationOn); }
    void OnExtraCoins(int amount, bool showAnimation) { ExtraCoinsEvent.Raise(amount, showAnimation); }
    eng::Task<> HideAsync();
    // Credits the entry at once, without animation; nothing for an extra entry.
    virtual void CollectInstantly() {}
    // What the popup already saved for this entry when the chest was opened; the card then only shows
    // it. Cleared by every Initialize, so a card without one credits the entry itself.
    void SetPieceCredit(const PieceCredit& credit) { _pieceCredit = credit; }

    void OnWatchAdButtonListener();
    // The reward of the rewarded video: the extra face turns and the entry is credited.
    void TurnExtraToReward();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

    const ChestRewardItem& ChestItem() const { return _chestItem; }
    void SetChestItem(const ChestRewardItem& item) {
        _chestItem = item;
        _pieceCredit = {};
    }
    const PieceCredit& GivenCredit() const { return _pieceCredit; }
    const AudioModel& ItemProgressAudioModel() const { return _itemProgressAudioModel; }
    static void PlaySound(const AudioModel& audioModel);

private:
    eng::Task<> ShowSmallFaceAsync(eng::SceneObject* face, float fadeDuration, eng::CancellationToken ct);

private:
    eng::Ref<AnimationElement> _showAnimation;
    AudioModel _bigCardAudioModel;
    AudioModel _smallCardAudioModel;
    AudioModel _itemProgressAudioModel;
    AudioModel _turnCardAudioModel;
    ChestRewardItem _chestItem;
    PieceCredit _pieceCredit;
    std::shared_ptr<IAdsService> _adsService;
    eng::ListenerId _watchAdListener = 0;
};

}  // namespace carrom
