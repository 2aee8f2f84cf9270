#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chests/luckyshot/Arrangement.h"
#include "chests/luckyshot/LuckyShotConfig.h"
#include "chests/luckyshot/LuckyShotInfo.h"
#include "chests/luckyshot/LuckyShotViews.h"
#include "chests/luckyshot/PurchaseController.h"
#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/IBackButtonActor.h"
#include "match/table/PhysicsFramesData.h"
#include "menus/popups/RewardController.h"

namespace carrom {
class CarromNotificator;
class PhysicsFramePlayer;
class PlayerController;
class StrikerController;
class TableController;
}  // namespace carrom

// The scene's own classes keep a namespace of their own: the main menu has a lucky-shot controller too.
namespace carrom::luckyshot {

// One lucky shot after another: the board of the shot's number, the player's striker, the replay of
// the recorded shot, the ring the gold puck stops in and its gems. The recording decides the ring: the
// shot is spent and its gems saved in one write before the replay, and shown by the reward popup once
// the replay has ended (at once when the scene goes before).
class LuckyShotController final : public eng::Component, public eng::IInjectable, public IBackButtonActor {
public:
    static constexpr double ResultPopupMilliseconds = 2000;
    static constexpr double WinPauseMilliseconds = 500;

    struct Parts {
        LuckyShotView* view = nullptr;
        PlayerController* playerController = nullptr;
        StrikerController* strikerController = nullptr;
        PurchaseController* purchaseController = nullptr;
        RewardController* rewardController = nullptr;
        TableController* tableController = nullptr;
        PhysicsFramePlayer* physicsFramePlayer = nullptr;
    };

    void Construct(eng::Resolver& resolver) override;
    void SetParts(const Parts& parts);
    void SetServices(std::shared_ptr<LuckyShotConfig> config, std::shared_ptr<LuckyShotInfo> info,
                     std::shared_ptr<UserSaveFile> userSaveFile, std::shared_ptr<IEventBus> eventBus);
    // The board templates, found by the names the configuration plays them in.
    void SetArrangementTemplates(std::shared_ptr<const std::vector<eng::Template>> templates) {
        _templates = std::move(templates);
    }

    DateTimeSave& DateTime() const;
    // The board now on the table; null before the first one.
    Arrangement* CurrentArrangement() const { return _arrangement.Get(); }
    bool IsCycleRunning() const { return _cycleRunning; }

    void Initialize();
    void UpdateInfoUI();
    void InitializeArrangement();
    eng::Task<> ShowElements(eng::CancellationToken ct);
    eng::Task<> ShowPlayPopup(eng::CancellationToken ct);
    eng::Task<> ShowPlayPopup(PlayPopup& popup, eng::CancellationToken ct);
    void PlayButtonHandler();
    eng::Task<> StartGameCycle(eng::CancellationToken ct);
    // The shot played, ending in `hitZone`: spent and its reward credited (held back for the popup) in
    // one write; none for a miss, and none, with a warning, for a ring the table pays nothing for.
    std::optional<RewardData> OnFinishTurn(ZoneCircleView* hitZone);
    // The ring the gold puck stops in: where the recording leaves it, or where it stands.
    ZoneCircleView* GetHitZone(const PhysicsFramesData& recording) const;
    eng::Task<> ShowResultAsync(std::optional<RewardData> reward, ZoneCircleView* hitZone, eng::CancellationToken ct);
    eng::Task<> WinState(const RewardData& reward, ZoneCircleView& hitZone, eng::CancellationToken ct);
    eng::Task<> LoseState(eng::CancellationToken ct);
    eng::Task<> ShowResultPopup(bool isWin, eng::CancellationToken ct);
    eng::Task<> ResetAnimation();
    // The back key does what the way-back button does, while that button is shown.
    void DoOnBackButton() override;

protected:
    void OnDestroyed() override;

private:
    eng::Task<> PlayButtonHandlerAsync();
    const eng::Template* FindTemplate(const std::string& name) const;
    void SetBackButtonShown(bool shown);
    // Shows the reward credited and not yet shown, without its popup.
    void ShowHeldReward();

    eng::Ref<LuckyShotView> _view;
    std::shared_ptr<LuckyShotConfig> _config;
    std::shared_ptr<LuckyShotInfo> _info;
    eng::Ref<PlayerController> _playerController;
    eng::Ref<StrikerController> _strikerController;
    eng::Ref<PurchaseController> _purchaseController;
    eng::Ref<RewardController> _rewardController;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Ref<TableController> _tableController;
    eng::Ref<PhysicsFramePlayer> _physicsFramePlayer;
    std::shared_ptr<CarromNotificator> _notificator;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<const std::vector<eng::Template>> _templates;
    // Credited by the shot played and still held back from the balance on screen.
    std::optional<CurrencyData> _heldReward;
    eng::Ref<Arrangement> _arrangement;
    eng::ListenerId _playListener = 0;
    eng::CancellationTokenSource _destroyed;
    bool _cycleRunning = false;
};

}  // namespace carrom::luckyshot
