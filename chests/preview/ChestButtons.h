#pragma once
#include <memory>
#include <string>

#include "chests/ChestEngine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/PopupController.h"
#include "menus/timers/TimerObject.h"
#include "store/ads/IAdsService.h"
#include "store/purchase/InGamePurchaseController.h"

namespace carrom {

// The button part of a preview action: raises OnButtonClick for a tap.
class ChestButtonView : public eng::Component {
public:
    void SetButton(eng::Ref<eng::Button> button) { _button = button; }
    eng::Button* Button() const { return _button.Get(); }
    eng::Event<> OnButtonClick;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::Button> _button;
};

// A button with a caption and the sign of a rewarded video.
class LabeledButtonView : public ChestButtonView {
public:
    void SetParts(eng::Ref<eng::Text> label, eng::Ref<eng::SceneObject> adSign) {
        _label = label;
        _adSign = adSign;
    }
    eng::Text* Label() const { return _label.Get(); }
    eng::SceneObject* AdSign() const { return _adSign.Get(); }

private:
    eng::Ref<eng::Text> _label;
    eng::Ref<eng::SceneObject> _adSign;
};

class LockedButtonView final : public LabeledButtonView {};
class UnlockButtonView final : public LabeledButtonView {};

class OpenNowButtonView final : public ChestButtonView {
public:
    void SetPrice(eng::Ref<eng::Text> price) { _price = price; }
    eng::Text* Price() const { return _price.Get(); }

private:
    eng::Ref<eng::Text> _price;
};

// One action of the chest preview, shown for the slot states that allow it; it grows in and shrinks out
// as the slot changes while the preview is open.
class ChestButtonController : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(PopupController* popupController, std::shared_ptr<IAdsService> adsService,
                   std::shared_ptr<IEventBus> eventBus, std::shared_ptr<ChestEngine> chestEngine,
                   std::shared_ptr<RemoteGlobalConfig> config, std::shared_ptr<UserSaveFile> userSaveFile);

    virtual void Initialize(int index, bool fromButton) = 0;
    virtual void OnButtonClickListener() = 0;
    eng::Task<> ShowButtonAsync(bool fromButton);
    eng::Task<> HideButtonAsync(bool fromButton);

    eng::Ref<PopupController> PopupController_;
    std::shared_ptr<IAdsService> AdsService;
    std::shared_ptr<IEventBus> EventBus;
    std::shared_ptr<ChestEngine> ChestEngine_;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    // The slot, or none for an index outside the four.
    ChestSave* Slot(int index);
    // Shows or hides this button (not awaited), setting its button's interactable flag alike.
    void SetShown(bool shown, bool fromButton);
    // Opens the slot's chest and then empties the slot; `charge` runs once the popup holds the chest.
    eng::Task<> OpenChestAsync(int index, std::function<void()> charge = {});

    virtual ChestButtonView* View() const { return nullptr; }

    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<UserSaveFile> _userSaveFile;

private:
    float _showTime = 0.35f;
    eng::Subscription _click;
};

// Start the timer, start it in parallel after a video, or skip part of it with a video.
class LockedButtonController final : public ChestButtonController {
public:
    void SetView(eng::Ref<LockedButtonView> view) { _view = view; }
    void Initialize(int index, bool fromButton) override;
    void OnButtonClickListener() override;

protected:
    ChestButtonView* View() const override { return _view.Get(); }

private:
    eng::Ref<LockedButtonView> _view;
    std::string _startUnlockText = "Start unlocking\n{0:hh}h {0:mm}m {0:ss}s";
    std::string _unlockParallelText = "Unlock in parallel";
    ChestState _chestState = ChestState::Empty;
    int _index = 0;
};

// Open a ready chest, or open it after one video when less than a skip is left.
class UnlockButtonController final : public ChestButtonController {
public:
    void SetView(eng::Ref<UnlockButtonView> view) { _view = view; }
    void Initialize(int index, bool fromButton) override;
    void OnButtonClickListener() override;
    void ShowChestPopup();

protected:
    ChestButtonView* View() const override { return _view.Get(); }

private:
    eng::Ref<UnlockButtonView> _view;
    std::string _openNow = "Open Now";
    std::string _open = "Open";
    ChestState _chestState = ChestState::Empty;
    int _index = 0;
};

// The countdown of a timer without skips; takes no taps.
class UnlockingButtonController final : public ChestButtonController {
public:
    void SetTimerObject(eng::Ref<TimerObject> timer) { _timerObject = timer; }
    void Initialize(int index, bool fromButton) override;
    void OnButtonClickListener() override {}

private:
    eng::Ref<TimerObject> _timerObject;
};

// Says that the chest cannot be started now; takes no taps.
class BlockedButtonController final : public ChestButtonController {
public:
    void Initialize(int index, bool fromButton) override;
    void OnButtonClickListener() override {}
};

// Opens the chest at once for gems: the full unlock time for a chest not yet started, else the time
// left, at one gem per MinutesPerCurrency minutes.
class OpenNowButtonController final : public ChestButtonController {
public:
    void SetView(eng::Ref<OpenNowButtonView> view) { _view = view; }
    void Initialize(int index, bool fromButton) override;
    void Construct(eng::Resolver& resolver) override;
    void OnButtonClickListener() override;
    int Price() const { return _price; }

    // The price of a slot now (at least 1).
    static int PriceOf(ChestSave& slot, int minutesPerCurrency);

protected:
    ChestButtonView* View() const override { return _view.Get(); }

private:
    eng::Task<> OpenNowAsync();

    eng::Ref<OpenNowButtonView> _view;
    eng::Ref<InGamePurchaseController> _inGamePurchaseController;
    std::string _priceFormat = "{0} <sprite=0>";
    int _price = 0;
    int _index = 0;
    bool _buying = false;
};

}  // namespace carrom
