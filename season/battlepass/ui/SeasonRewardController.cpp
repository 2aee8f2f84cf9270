#include "season/battlepass/ui/SeasonRewardController.h"

#include "engine/core/SceneObject.h"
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
    if (type == RewardCode::Avatar) return "";
    if (type == RewardCode::Chest && !counted) return "";
    return counted ? "x " + std::to_string(amount) : std::to_string(amount);
}

}  // namespace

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
    _refresh = _battlePassEngine->RewardsChange.Subscribe([this] { Refresh(); });
    bool available = false, collected = false;
    const StageReward* reward = _battlePassEngine->GetStageReward(level, order, isFree, available, collected);
    if (reward) _reward = *reward;
    if (!isFree)
        for (auto& background : _rewardTypeBackgrounds)
            if (auto* b = background.Get()) b->Setup(_reward.Type);
    if (auto* kind = _kind.Get()) kind->SetText(_reward.Type);
    if (auto* amount = _amount.Get()) amount->SetText(AmountText(_reward.Type, _reward.Amount, false));
    if (auto* kind = _kind.Get(); kind && _reward.Type == RewardCode::Chest) kind->SetText(_reward.Description);
    ShowIcon(_reward.Type, _reward.Description);
    _isAvailable = available;
    if (auto* lock = _lock.Get()) lock->SetActive(!available);
    if (auto* label = _getLabel.Get()) label->SetActive(available && !collected);
    if (auto* mark = _collectedMark.Get()) mark->SetActive(collected);
    if (auto* info = _infoButton.Get()) info->GetObject().SetActive(_reward.Type == RewardCode::Chest);
    SetInteractable(collected);
}

void SeasonRewardController::Initialize(const std::string& type, int amount, bool isAvailable,
                                        const std::string& description) {
    if (auto* mark = _collectedMark.Get()) mark->SetActive(isAvailable);
    if (auto* text = _amount.Get()) text->SetText(AmountText(type, amount, true));
    if (auto* kind = _kind.Get()) kind->SetText(type == RewardCode::Chest ? description : type);
    if (auto* lock = _lock.Get()) lock->SetActive(false);
    if (auto* label = _getLabel.Get()) label->SetActive(false);
    if (auto* button = _collectButton.Get()) button->SetInteractable(false);
    ShowIcon(type, description);
}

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
        sprite = season_look::PuckSign();
    else if (type == RewardCode::Power)
        sprite = art.Get("chests/power_point.svg", 0, 128);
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
        button->SetInteractable(!_isFree && !_battlePassEngine->OwnsBattlePass());
}

void SeasonRewardController::Refresh() {
    if (!_battlePassEngine) return;
    bool available = false, collected = false;
    _battlePassEngine->GetStageReward(_level, _order, _isFree, available, collected);
    if (available && !_isAvailable) {
        _isAvailable = true;
        // The unlock: the lock shrinks away as the cell swells and settles, then the prompt fades in.
        auto* group = _getLabelGroup.Get();
        if (group) group->SetAlpha(0);
        if (auto* label = _getLabel.Get()) label->SetActive(!collected);
        auto sequence = eng::Tweens::CreateSequence();
        if (auto* lock = _lock.Get()) {
            sequence.Insert(0, eng::Tweens::Scale(lock->GetTransform(), 0.f, 0.3f).SetEase(eng::Ease::InBack));
            eng::Ref<eng::SceneObject> lockRef(lock);
            sequence.InsertCallback(0.3f, [lockRef] {
                if (lockRef) lockRef->SetActive(false);
            });
        }
        sequence.Insert(0, eng::Tweens::Scale(GetObject().GetTransform(), 1.1f, 0.3f));
        sequence.Insert(0.3f, eng::Tweens::Scale(GetObject().GetTransform(), 1.f, 0.3f));
        if (group) {
            eng::Ref<eng::AlphaGroup> fade(group);
            sequence.Insert(0.6f, eng::Tweens::To<float>([fade] { return fade ? fade->Alpha() : 1.f; },
                                                         [fade](float a) {
                                                             if (fade) fade->SetAlpha(a);
                                                         },
                                                         1.f, 0.3f));
        }
        sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
        _unlock = sequence;
    }
    SetInteractable(collected);
}

void SeasonRewardController::OnCollectButtonListener() {
    if (!_battlePassEngine) return;
    bool available = false, collected = false;
    _battlePassEngine->GetStageReward(_level, _order, _isFree, available, collected);
    if (_isAvailable && available && !collected) {
        if (auto* button = _collectButton.Get()) button->SetInteractable(false);
        if (auto* mark = _collectedMark.Get()) mark->SetActive(true);
        if (auto* label = _getLabel.Get()) label->SetActive(false);
        _battlePassEngine->CollectReward(_level, _order, _isFree);
        ShowCollectionPopup();
    } else if (!_isAvailable && !_isFree && !_battlePassEngine->OwnsBattlePass()) {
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
    else if (_reward.Type == RewardCode::Chest)
        eng::Forget(popups->ShowPopUpAsync<ChestRewardPopup>(_reward, {}));
    // "Power" has no popup: its claim is only stored.
}

void SeasonRewardController::OnInfoButtonListener() {
    if (_reward.Type != RewardCode::Chest) return;
    const ChestData* chest = SeasonChestOf(_remoteGlobalConfig.get(), _reward, "nothing to show");
    if (!chest) return;
    if (auto* popups = _popupController.Get())
        eng::Forget(popups->ShowPopUpAsync<ChestInfoPopup, ChestData>(*chest, {}));
}

void SeasonRewardController::OnDestroyed() {
    _refresh.Dispose();
    _unlock.Kill();
    if (auto* group = _getLabelGroup.Get()) group->SetAlpha(1);
    if (auto* button = _collectButton.Get()) button->OnClick().RemoveAllListeners();
    if (auto* button = _infoButton.Get()) button->OnClick().RemoveAllListeners();
}

}  // namespace carrom
