#pragma once
#include <memory>

#include "chests/ChestEngine.h"
#include "chests/slots/ChestView.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Subscription.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/PopupController.h"
#include "menus/timers/TimerListener.h"

namespace carrom {

// Drives one of a home slot's views; taps open the chest preview or the chest itself. Every change goes
// to the chest engine by message.
class ChestController : public eng::Component, public eng::IInjectable {
public:
    void SetPosition(int position) { _position = position; }
    void SetView(eng::Ref<ChestView> view) { _view = view; }
    int Position() const { return _position; }

    void Construct(eng::Resolver& resolver) override;
    void Construct(PopupController* popupController, std::shared_ptr<ChestEngine> chestEngine,
                   std::shared_ptr<IEventBus> eventBus);

    virtual void Initialize(ChestSave& chestSave);
    virtual void OnButtonClickListener() {}

    eng::Ref<PopupController> PopupController_;
    std::shared_ptr<ChestEngine> ChestEngine_;
    std::shared_ptr<IEventBus> EventBus;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void ShowPreview();

    int _position = 0;
    eng::Ref<ChestView> _view;

private:
    eng::Subscription _click;
};

class EmptySlotController final : public ChestController {};

class LockedChestController final : public ChestController {
public:
    void OnButtonClickListener() override { ShowPreview(); }
};

// The timer has run out: a tap opens the chest and empties the slot.
class ReadyChestController final : public ChestController {
public:
    void OnButtonClickListener() override;

private:
    eng::Task<> OpenAsync();
    bool _opening = false;
};

// The countdown of a running timer, which also tells the engine when one skip or less is left and when
// the time is up.
class TimerChestController final : public TimerListener, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<RemoteGlobalConfig> config, std::shared_ptr<IEventBus> eventBus,
                   std::shared_ptr<ChestEngine> chestEngine);
    void Initialize(int index) { _index = index; }

    void OnStart(eng::TimeSpan ts) override;
    void OnUpdate(eng::TimeSpan ts) override;
    void OnFinish() override;

    bool isSetOpenNow = false;

private:
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
    std::shared_ptr<IEventBus> _eventBus;
    std::shared_ptr<ChestEngine> _chestEngine;
    int _index = 0;
};

class UnlockingChestController final : public ChestController {
public:
    void SetTimerChestController(eng::Ref<TimerChestController> timer) { _timerChestController = timer; }
    void Initialize(ChestSave& chestSave) override;
    void OnButtonClickListener() override { ShowPreview(); }

private:
    eng::Ref<TimerChestController> _timerChestController;
};

// The controllers of one slot: empty, locked, ready and unlocking.
class ChestHolderController final : public eng::Component {
public:
    void SetChestControllers(std::vector<eng::Ref<ChestController>> controllers) {
        _chestControllers = std::move(controllers);
    }
    void Initialize(ChestSave& chestSave);

private:
    std::vector<eng::Ref<ChestController>> _chestControllers;
};

// The four chest slots of the home tab. They are drawn from the engine's refreshed data when the menu
// opens, and again on every change the engine announces.
class HomeChestsContainer final : public eng::Component, public eng::IInjectable {
public:
    void SetChestHolders(std::vector<eng::Ref<ChestHolderController>> holders) { _chestHolders = std::move(holders); }

    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<ChestEngine> chestEngine, std::shared_ptr<IEventBus> eventBus,
                   PopupController* popupController);

    void Initialize(ChestsSaveData& chestsSaveData);
    void RefreshChests();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    std::vector<eng::Ref<ChestHolderController>> _chestHolders;
    std::shared_ptr<ChestEngine> _chestEngine;
    std::shared_ptr<IEventBus> _eventBus;
    eng::Ref<PopupController> _popupController;
    SubscriptionToken _refreshSubscription;
};

}  // namespace carrom
