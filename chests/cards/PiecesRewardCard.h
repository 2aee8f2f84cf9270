#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chests/cards/PieceCredit.h"
#include "chests/cards/PowerCollector.h"
#include "chests/cards/RewardCard.h"
#include "chests/widgets/CardPrize.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace carrom {

class SkinInfo;
class UpgradeEngine;

// What the puck and striker cards share: the pieces bar with its counter, the unlock that turns the
// card from grey to white, and the flight of power points into the popup's collector.
class PiecesRewardCard : public RewardCard {
public:
    // Editor values.
    void SetPowerPrize(eng::Ref<CardPrize> prize) { _powerPrize = prize; }

    void Construct(eng::Resolver& resolver) override;

    void Initialize(const std::string& description, const ChestRewardItem& chestItem,
                    eng::Ref<eng::SceneObject> coinsTarget, eng::Ref<eng::SceneObject> gemsTarget,
                    MovablePowerCollector* powerCollector, int amount) override;

    // Collect all: the entry was credited when the chest opened; its repeated pieces join the popup's sum.
    void CollectInstantly() override;

    const std::string& Skin() const { return _skin; }
    int ShownProgress() const { return _progress.Value(); }

protected:
    void OnCreated() override;

    // The saved credit of this entry, made now when the popup has not made it (an extra entry whose
    // video was watched, a card used on its own).
    PieceCredit TakeCredit();
    virtual PieceCredit Credit(PieceCredits& credits) = 0;

    void SetProgressText(int value);
    void SetInitialProgress(int value, int target);
    eng::Task<> SetProgressBarAsync(int value, int target, eng::CancellationToken ct);
    // Points already saved by the credit: counted into the collector from where the chain stood.
    eng::Task<> CollectPowerPointsAsync(const PieceCredit& credit, eng::CancellationToken ct);
    eng::Task<> BackgroundToWhiteAsync(eng::CancellationToken ct);
    void SetBackground(bool owned);
    eng::Tween ScaleTween(eng::SceneObject* object, float scale, eng::Ease ease) const;
    eng::Task<> ScaleAsync(eng::SceneObject* object, float scale, eng::Ease ease, eng::CancellationToken ct);
    void SetPowerPointsText(int points);
    void SetAmountText(int amount);
    void SetDescription(const std::string& title, const std::string& rarity);
    static void Show(eng::SceneObject* object, bool shown);
    static void SetScale(eng::SceneObject* object, float scale);
    eng::SceneObject* SliderObject() const;

    std::string _descriptionFormat = "{0}<br>{1}";
    float _progressBarDuration = 1;
    float _scaleDuration = 0.3f;
    std::string _skin;
    MovablePowerCollector* _powerCollector = nullptr;
    eng::Ref<CardPrize> _powerPrize;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    std::shared_ptr<PieceCredits> _credits;

private:
    eng::Task<> FlyPowerPointsAsync(eng::CancellationToken ct);

    eng::ReactiveProperty<int> _progress{0};
    int _progressTarget = 0;
    eng::Subscription _progressSubscription;
};

}  // namespace carrom
