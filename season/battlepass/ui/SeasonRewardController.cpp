/*
 * Runs a single reward cell and the claim a tap on it starts. Set up with an engine, the cell
 * copies its reward, subscribes to reward changes and redraws its locked, ready or claimed state
 * through Refresh; set up with plain values, it is a still picture with no engine behind it. A tap
 * asks the engine again before acting, then claims at once, hands a chest to
 * ClaimSeasonChestAsync, or offers the premium pass. The chest claim is a coroutine holding its
 * own copies, so it can outlast the cell. Parts and the skin info must be set before Initialize,
 * which draws with them.
 */
#include "season/battlepass/ui/SeasonRewardController.h"

#include "chests/ChestEngine.h"
#include "chests/popup/ChestPopup.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/di/ProjectContext.h"
#include "engine/tween/Tweens.h"
#include "menus/look/MenuLook.h"
#include "season/battlepass/RewardCode.h"
#include "season/battlepass/SeasonChest.h"
#include "season/battlepass/ui/ChestInfoPopup.h"
#include "season/battlepass/ui/SeasonOfferPopups.h"
#include "season/battlepass/ui/StageRewardPopup.h"
#include "season/ui/SeasonLook.h"

namespace carrom {
namespace {

// An avatar is named by its picture and the kind line; a chest of the season track by its picture and
// kind, since its amount there is always 0.
std::string AmountText(const std::string& type, int amount, bool counted) {
    // An amount of 50 reads "50" on the season track and "x 50" in the premium pass's list, where
    // counted is true.
    if (type == RewardCode::Avatar) return "";
    if (type == RewardCode::Chest && !counted) return "";
    return counted ? "x " + std::to_string(amount) : std::to_string(amount);
}

// The kind line of a cell: the reward's name as a player reads it.
std::string KindText(const std::string& type) {
    return type == RewardCode::LuckyShot ? "Lucky Shot" : type;
}

// Ends the claim under way however the claim's run ends, also when its wait is dropped.
struct ClaimUnderWay {
    // Shared ownership keeps the engine alive until the destructor has made its call.
    std::shared_ptr<BattlePassEngine> pass;
    int level, order;
    bool isFree;
    ~ClaimUnderWay() { pass->EndClaim(level, order, isFree); }
};

}  // namespace

// The parameters are taken by value because they live on in the coroutine after the caller has
// returned. The popup controller is a Ref, tested again after the first wait since its scene may
// have closed by then.
eng::Task<> ClaimSeasonChestAsync(std::shared_ptr<BattlePassEngine> pass, eng::Ref<PopupController> popups,
                                  std::shared_ptr<RemoteGlobalConfig> config, int level, int order, bool isFree) {
    bool available = false, collected = false;
    const StageReward* found = pass->GetStageReward(level, order, isFree, available, collected);
    // Leaving here is free of cleanup, as the claim has not begun yet.
    if (!found || !available || collected || !popups) co_return;
    // A copy, since the engine's own data may change while the popups are awaited.
    const StageReward reward = *found;
    auto& container = eng::Engine::Current().Service<eng::ProjectContext>().GetContainer();
    auto user = container.TryGet<UserSaveFile>();
    auto chests = container.TryGet<ChestEngine>();
    // Taken before the first wait, so that comparing it later tells whether level and order still
    // mean the same reward.
    const std::string key = pass->RewardKey(level, order, isFree);
    pass->BeginClaim(level, order, isFree);
    // Declared straight after BeginClaim, so that each return below ends the claim as well.
    ClaimUnderWay underWay{pass, level, order, isFree};
    eng::Task<PopupResult> described = popups->ShowPopUpWithResultAsync<ChestRewardPopup, StageReward>(reward, {});
    co_await std::move(described);
    const ChestData* chest = SeasonChestOf(config.get(), reward, "nothing to open");
    // The season rolled over meanwhile: its claims are gone, and so is this one.
    if (pass->RewardKey(level, order, isFree) != key) co_return;
    // With a chest configured but no save file or popup controller, nothing is stored and the
    // reward stays unclaimed.
    if (!chest || !user || !popups) {
        // Nothing to open: the claim is stored, as a chest nobody configured gives nothing.
        if (!chest) pass->CollectReward(level, order, isFree);
        co_return;
    }
    // The chest popup saves the key with the chest's contents, in one write; the claim follows it.
    if (chests)
        chests->BeginOpening(-1, [user, key] {
            // The callback owns copies of the save file pointer and the key, so it does not depend
            // on this coroutine's frame.
            user->MarkGrant(key);
            user->Save();  // inside the popup's batch: one write with the contents
        });
    eng::Task<ChestPopup*> opening = popups->ShowPopUpAsync<ChestPopup, ChestData>(*chest, {});
    ChestPopup* opened = co_await std::move(opening);
    if (chests) {
        // A callback still waiting here is removed, so that it cannot mark this key during another
        // chest's opening.
        chests->TakeOpening();  // none when the popup took it
    } else if (opened) {
        // Without a chest engine no callback could mark the key, so it is marked here, and only if
        // the popup did open.
        user->MarkGrant(key);
        user->Save();
    }
    // The key in the save file is the proof that the contents were given; without it the claim
    // stays open. The season is compared again because the second wait may have crossed its end,
    // and level and order alone would then claim a reward of the new season.
    if (user->HoldsGrant(key) && pass->RewardKey(level, order, isFree) == key)
        pass->CollectReward(level, order, isFree);
}

void SeasonRewardController::SetParts(const Parts& parts) {
    _lock = parts.lock;
    _collectedMark = parts.collectedMark;
    _getLabel = parts.getLabel;
    _getLabelGroup = parts.getLabelGroup;
    _amount = parts.amount;
    _kind = parts.kind;
    _collectButton = parts.collectButton;
    _icon = parts.icon;
    _infoButton = parts.infoButton;
    _rewardTypeBackgrounds.assign(parts.rewardTypeBackgrounds.begin(), parts.rewardTypeBackgrounds.end());
    // The listeners hold a bare pointer to this cell and are removed in OnDestroyed. Each call of
    // SetParts adds a listener, so call it once per cell.
    if (auto* button = _collectButton.Get()) button->OnClick().AddListener([this] { OnCollectButtonListener(); });
    if (auto* button = _infoButton.Get()) button->OnClick().AddListener([this] { OnInfoButtonListener(); });
}

void SeasonRewardController::Initialize(int level, int order, bool isFree,
                                        std::shared_ptr<BattlePassEngine> battlePassEngine,
                                        PopupController* popupController) {
    _level = level;
    _order = order;
    _isFree = isFree;
    _battlePassEngine = std::move(battlePassEngine);
    _popupController = popupController;
    // Subscribed after the position and engine are stored, because Refresh reads them. The engine
    // must not be null.
    _refresh = _battlePassEngine->RewardsChange.Subscribe([this] { Refresh(); });
    bool available = false, collected = false;
    const StageReward* reward = _battlePassEngine->GetStageReward(level, order, isFree, available, collected);
    if (reward) _reward = *reward;
    if (!isFree)
        for (auto& background : _rewardTypeBackgrounds)
            if (auto* b = background.Get()) b->Setup(_reward.Type);
    if (auto* kind = _kind.Get()) kind->SetText(KindText(_reward.Type));
    if (auto* amount = _amount.Get()) amount->SetText(AmountText(_reward.Type, _reward.Amount, false));
    // A chest shows its description in place of the general kind name set above.
    if (auto* kind = _kind.Get(); kind && _reward.Type == RewardCode::Chest) kind->SetText(_reward.Description);
    ShowIcon(_reward.Type, _reward.Description);
    // The starting state is taken over without animation; Refresh plays the unlock only for a
    // later change from locked to available. It must be set before SetInteractable, which reads
    // it.
    _isAvailable = available;
    if (auto* lock = _lock.Get()) lock->SetActive(!available);
    if (auto* label = _getLabel.Get()) label->SetActive(available && !collected);
    if (auto* mark = _collectedMark.Get()) mark->SetActive(collected);
    if (auto* info = _infoButton.Get()) info->GetObject().SetActive(_reward.Type == RewardCode::Chest);
    SetInteractable(collected);
}

// Leaves the engine unset, so Refresh and the collect listener return at once. The collected mark
// here stands for a reached stage, not for a claim.
void SeasonRewardController::Initialize(const std::string& type, int amount, bool isAvailable,
                                        const std::string& description) {
    if (auto* mark = _collectedMark.Get()) mark->SetActive(isAvailable);
    if (auto* text = _amount.Get()) text->SetText(AmountText(type, amount, true));
    if (auto* kind = _kind.Get()) kind->SetText(type == RewardCode::Chest ? description : KindText(type));
    if (auto* lock = _lock.Get()) lock->SetActive(false);
    if (auto* label = _getLabel.Get()) label->SetActive(false);
    if (auto* button = _collectButton.Get()) button->SetInteractable(false);
    ShowIcon(type, description);
}

// The description picks the picture for chests and avatars; the other types ignore it.
void SeasonRewardController::ShowIcon(const std::string& type, const std::string& description) {
    auto* icon = _icon.Get();
    if (!icon) return;
    std::shared_ptr<eng::Sprite> sprite;
    auto& art = menu_look::MenuArt::Current();
    if (type == RewardCode::Coins)
        sprite = art.Coins();
    else if (type == RewardCode::Gems)
        sprite = art.Gems();
    else if (type == RewardCode::Chest)
        sprite = season_look::ChestOf(description);
    else if (type == RewardCode::Avatar && _skinInfo)
        sprite = _skinInfo->GetAvatarSprite(description);
    else if (type == RewardCode::LuckyShot)
        sprite = season_look::LuckyShot();
    else if (type == RewardCode::Power)
        sprite = art.Get("chests/power_point.svg", 0, 128);
    // An unmatched type, or an avatar without skin info, leaves the sprite null and hides the icon
    // instead of showing an old picture.
    icon->GetObject().SetActive(sprite != nullptr);
    icon->SetSprite(std::move(sprite));
}

// Ready: claimable unless claimed. Locked: never on the free track; on the premium track while the pass
// is not owned, so that a tap can offer it.
void SeasonRewardController::SetInteractable(bool isCollected) {
    auto* button = _collectButton.Get();
    if (!button) return;
    if (_isAvailable)
        button->SetInteractable(!isCollected);
    else
        button->SetInteractable(!_isFree && _battlePassEngine->SellsPremium());
}

void SeasonRewardController::Refresh() {
    if (!_battlePassEngine) return;
    bool available = false, collected = false;
    _battlePassEngine->GetStageReward(_level, _order, _isFree, available, collected);
    // Compares the engine's answer with the state last shown, so repeated notifications do not
    // replay the unlock.
    if (available && !_isAvailable) {
        _isAvailable = true;
        // The unlock: the lock shrinks away as the cell swells and settles, then the prompt fades in.
        auto* group = _getLabelGroup.Get();
        // Made transparent before the label is switched on, or the prompt would flash at full
        // strength before its fade.
        if (group) group->SetAlpha(0);
        if (auto* label = _getLabel.Get()) label->SetActive(!collected);
        // The timeline in seconds: from 0 to 0.3 the lock shrinks and the cell grows to 1.1, from
        // 0.3 to 0.6 the cell returns to 1, and from 0.6 to 0.9 the prompt fades in.
        auto sequence = eng::Tweens::CreateSequence();
        if (auto* lock = _lock.Get()) {
            sequence.Insert(0, eng::Tweens::Scale(lock->GetTransform(), 0.f, 0.3f).SetEase(eng::Ease::InBack));
            // A Ref instead of the raw pointer, so the callback does nothing if the lock is gone
            // by then.
            eng::Ref<eng::SceneObject> lockRef(lock);
            sequence.InsertCallback(0.3f, [lockRef] {
                if (lockRef) lockRef->SetActive(false);
            });
        }
        sequence.Insert(0, eng::Tweens::Scale(GetObject().GetTransform(), 1.1f, 0.3f));
        sequence.Insert(0.3f, eng::Tweens::Scale(GetObject().GetTransform(), 1.f, 0.3f));
        if (group) {
            eng::Ref<eng::AlphaGroup> fade(group);
            // Reports the end value 1 once the group is gone.
            sequence.Insert(0.6f, eng::Tweens::To<float>([fade] { return fade ? fade->Alpha() : 1.f; },
                                                         [fade](float a) {
                                                             if (fade) fade->SetAlpha(a);
                                                         },
                                                         1.f, 0.3f));
        }
        sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
        // Kept so that OnDestroyed can stop an unlock still running.
        _unlock = sequence;
    }
    SetInteractable(collected);
}

void SeasonRewardController::OnCollectButtonListener() {
    if (!_battlePassEngine) return;
    bool available = false, collected = false;
    _battlePassEngine->GetStageReward(_level, _order, _isFree, available, collected);
    // Both the state shown and the engine's fresh answer must agree, so a cell still drawn as
    // locked does not claim.
    if (_isAvailable && available && !collected) {
        // Disabled before the claim starts: a chest counts as uncollected until its popups are
        // done, and a second tap would otherwise find it ready.
        if (auto* button = _collectButton.Get()) button->SetInteractable(false);
        if (auto* mark = _collectedMark.Get()) mark->SetActive(true);
        if (auto* label = _getLabel.Get()) label->SetActive(false);
        if (_reward.Type == RewardCode::Chest) {
            // Claimed once the chest popup holds it; the run goes on without this cell.
            eng::Forget(ClaimSeasonChestAsync(_battlePassEngine, _popupController, _remoteGlobalConfig, _level, _order,
                                              _isFree));
            // The coroutine stores the chest's claim itself, so ClaimReward must not run for it as
            // well.
            return;
        }
        // Given and saved with its claim; the popup shows it.
        _battlePassEngine->ClaimReward(_level, _order, _isFree);
        // Comes after the claim, so a popup that cannot be shown costs the player nothing.
        ShowCollectionPopup();
    } else if (!_isAvailable && !_isFree && _battlePassEngine->SellsPremium()) {
        if (auto* popups = _popupController.Get()) eng::Forget(popups->ShowPopUpAsync<PurchasePremiumPopup>({}));
    }
}

void SeasonRewardController::ShowCollectionPopup() {
    auto* popups = _popupController.Get();
    if (!popups) return;
    if (_reward.Type == RewardCode::Coins)
        eng::Forget(popups->ShowPopUpAsync<CoinsRewardPopup>(_reward, {}));
    else if (_reward.Type == RewardCode::Gems)
        eng::Forget(popups->ShowPopUpAsync<GemsRewardPopup>(_reward, {}));
    else if (_reward.Type == RewardCode::LuckyShot)
        eng::Forget(popups->ShowPopUpAsync<LuckyShotRewardPopup>(_reward, {}));
    else if (_reward.Type == RewardCode::Avatar)
        eng::Forget(popups->ShowPopUpAsync<AvatarRewardPopup>(_reward, {}));
    // "Power" has no popup: its claim is only stored. A chest shows its popup in its claim.
}

void SeasonRewardController::OnInfoButtonListener() {
    // Works the same whether the chest is locked, ready or claimed.
    if (_reward.Type != RewardCode::Chest) return;
    const ChestData* chest = SeasonChestOf(_remoteGlobalConfig.get(), _reward, "nothing to show");
    if (!chest) return;
    if (auto* popups = _popupController.Get())
        eng::Forget(popups->ShowPopUpAsync<ChestInfoPopup, ChestData>(*chest, {}));
}

void SeasonRewardController::OnDestroyed() {
    // The engine is shared and may outlive the cell, so it must stop calling Refresh on it.
    _refresh.Dispose();
    _unlock.Kill();
    // A fade killed halfway would leave the prompt partly transparent, so full strength is
    // restored after the kill.
    if (auto* group = _getLabelGroup.Get()) group->SetAlpha(1);
    if (auto* button = _collectButton.Get()) button->OnClick().RemoveAllListeners();
    if (auto* button = _infoButton.Get()) button->OnClick().RemoveAllListeners();
}

}  // namespace carrom
