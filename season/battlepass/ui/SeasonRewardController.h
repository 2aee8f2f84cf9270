#pragma once
#include <memory>
#include <vector>

#include "chests/widgets/RewardTypeObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Subscription.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "framework/ui/PopupController.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/BattlePassEngine.h"

namespace carrom {

// One stage reward on the season screen: its kind and amount, and whether it is locked, ready or
// claimed, following the battle pass. A tap on a ready reward gives it with its claim (see
// BattlePassEngine::ClaimReward) and then shows the reward's popup; a chest is claimed by
// ClaimSeasonChestAsync. A locked premium reward offers the pass while the season sells it.
// A ready chest reward of the season: its popup shows it, then the chest-opening popup grants it with the
// claim's key in the player's file, in one write, and the claim is stored after. A game that ends before
// the chest popup holds it has claimed nothing; one that ends between the two writes has its claim stored
// by the next settling of the claims (BattlePassEngine::SettleClaims).
eng::Task<> ClaimSeasonChestAsync(std::shared_ptr<BattlePassEngine> pass, eng::Ref<PopupController> popups,
                                  std::shared_ptr<RemoteGlobalConfig> config, int level, int order, bool isFree);

class SeasonRewardController final : public eng::Component {
public:
    struct Parts {
        eng::SceneObject* lock = nullptr;
        eng::SceneObject* collectedMark = nullptr;
        eng::SceneObject* getLabel = nullptr;
        // Fades the claim prompt in at the end of the unlock.
        eng::AlphaGroup* getLabelGroup = nullptr;
        eng::Text* amount = nullptr;
        eng::Text* kind = nullptr;
        eng::Button* collectButton = nullptr;
        // The reward's picture: coins, gems, a chest of its kind or the avatar itself.
        eng::Image* icon = nullptr;
        // Chest cells only: opens what the chest may hold.
        eng::Button* infoButton = nullptr;
        // One background per reward code, shown behind a premium reward of that code.
        std::vector<RewardTypeObject*> rewardTypeBackgrounds;
    };
    void SetParts(const Parts& parts);

    // Borrowed: the popup controller of the scene the cell is in.
    void Initialize(int level, int order, bool isFree, std::shared_ptr<BattlePassEngine> battlePassEngine,
                    PopupController* popupController);
    // Display only (the premium pass's list): what a reward gives, marked when its stage is reached.
    void Initialize(const std::string& type, int amount, bool isAvailable, const std::string& description);
    void SetSkinInfo(std::shared_ptr<SkinInfo> skinInfo) { _skinInfo = std::move(skinInfo); }
    // The chest configurations an info button looks its chest up in.
    void SetRemoteGlobalConfig(std::shared_ptr<RemoteGlobalConfig> config) { _remoteGlobalConfig = std::move(config); }
    void Refresh();
    bool IsAvailable() const { return _isAvailable; }

protected:
    void OnDestroyed() override;

private:
    void OnCollectButtonListener();
    void ShowCollectionPopup();
    void OnInfoButtonListener();
    void SetInteractable(bool isCollected);
    void ShowIcon(const std::string& type, const std::string& description);

    eng::Ref<eng::SceneObject> _lock, _collectedMark, _getLabel;
    eng::Ref<eng::Text> _amount, _kind;
    eng::Ref<eng::Button> _collectButton, _infoButton;
    eng::Ref<eng::AlphaGroup> _getLabelGroup;
    eng::Ref<eng::Image> _icon;
    std::vector<eng::Ref<RewardTypeObject>> _rewardTypeBackgrounds;
    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<BattlePassEngine> _battlePassEngine;
    eng::Ref<PopupController> _popupController;
    int _level = 0, _order = 0;
    bool _isFree = true;
    bool _isAvailable = false;
    StageReward _reward;
    eng::Subscription _refresh;
    eng::Tween _unlock;
};

}  // namespace carrom
