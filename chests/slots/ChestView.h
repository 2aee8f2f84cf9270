#pragma once
#include <memory>
#include <string>
#include <vector>

#include "chests/ChestSave.h"
#include "chests/widgets/RewardTypeObject.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/timers/TimerObject.h"

namespace carrom {

// One of the four ways a home chest slot is drawn; exactly one of a slot's views is active for the
// slot's state. The views read the slot and change nothing.
class ChestView : public eng::Component {
public:
    void SetButton(eng::Ref<eng::Button> button) { button_ = button; }
    void SetChests(std::vector<eng::Ref<RewardTypeObject>> chests) { _chests = std::move(chests); }

    eng::Event<> OnButtonClick;

    virtual void Initialize(ChestSave&) {}
    // Only the picture of `type` shows.
    void SelectChest(const std::string& type);
    // Touches the view's object only when its state differs.
    void SetContainerState(bool isActive);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    eng::Ref<eng::Button> button_;
    std::vector<eng::Ref<RewardTypeObject>> _chests;
};

class EmptySlotView final : public ChestView {
public:
    void Initialize(ChestSave& chestSave) override;
};

// A locked chest: its unlock time, or that it can be started in parallel.
class LockedChestView final : public ChestView {
public:
    void SetLabel(eng::Ref<eng::Text> label) { _label = label; }
    void Initialize(ChestSave& chestSave) override;

private:
    eng::Ref<eng::Text> _label;
    std::string _timeFormat = "{0:hh}h {0:mm} min";
    std::string _unlockParallel = "Unlock in parallel";
};

class ReadyChestView final : public ChestView {
public:
    void Initialize(ChestSave& chestSave) override;
};

// A running timer: its countdown and what a tap offers (a video skip, opening with a video).
class UnlockingChestView final : public ChestView, public eng::IInjectable {
public:
    void SetParts(eng::Ref<eng::SceneObject> adSign, eng::Ref<eng::Text> label, eng::Ref<TimerObject> timerObject) {
        _adSign = adSign;
        _label = label;
        _timerObject = timerObject;
    }
    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<RemoteGlobalConfig> config) { _remoteGlobalConfig = std::move(config); }
    void Initialize(ChestSave& chestSave) override;

private:
    eng::Ref<eng::SceneObject> _adSign;
    eng::Ref<eng::Text> _label;
    eng::Ref<TimerObject> _timerObject;
    std::string _openNow = "Open Now";
    std::string _skipHoursText = "Skip {0} hours";
    std::string _unlocking = "Unlocking";
    std::shared_ptr<RemoteGlobalConfig> _remoteGlobalConfig;
};

}  // namespace carrom
