#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/game/StrikerInventoryItem.h"

namespace carrom {

class SkinInfo;
class UpgradeEngine;

// The power the player is unlocking with power points, as a bar with a "{0}/{1}" counter. Points
// poured in fill the bar; a power completed flashes the widget white while it moves on to the next.
class PowerCollector : public eng::Component, public eng::IInjectable {
public:
    // The power being unlocked as it stood at some moment: what a card that has already saved its
    // points shows before it counts them in. The power is a copy: a configuration applied meanwhile
    // replaces the lists it came from.
    struct Snapshot {
        std::optional<StrikerInventoryItem> power;
        int rank = 0;
        int points = 0;
    };

    struct Parts {
        eng::Ref<eng::Slider> slider;
        eng::Ref<eng::Text> progressText;
        eng::Ref<eng::Image> powerImage;
        eng::Ref<eng::Text> rankText;
        eng::Ref<eng::Image> whiteScreen;
        eng::Ref<eng::SceneObject> targetTransform;
    };
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Construct(eng::Resolver& resolver) override;
    void Construct(std::shared_ptr<UpgradeEngine> upgradeEngine, std::shared_ptr<SkinInfo> skinInfo) {
        _upgradeEngine = std::move(upgradeEngine);
        _skinInfo = std::move(skinInfo);
    }

    // Reads the power being unlocked and shows it; keeps what it showed when all are unlocked.
    virtual void Initialize();
    // Shows a power as it stood earlier.
    void Initialize(const Snapshot& snapshot);
    // The power being unlocked now, if any.
    static bool Read(const UpgradeEngine& upgradeEngine, Snapshot& snapshot);

    eng::SceneObject* TargetTransform() const { return _parts.targetTransform.Get(); }
    void SetProgress(int progress);
    // Adds the points to the player's powers and counts them in. Only while a power is being unlocked.
    eng::Task<> SetProggressBarAsync(int amount, eng::CancellationToken ct);
    // Counts in points that are already saved, from where the chain stood before them (`before`) to
    // where they left it (`after`, shown by the flash of a completed power). Count-ups take turns in the
    // order they were asked for, each starting where the last one ended; once the last is done the
    // widget shows the chain as it is saved.
    eng::Task<> ShowAddedPointsAsync(Snapshot before, int amount, Snapshot after, eng::CancellationToken ct);
    eng::Task<> ChangeLevelAsync(eng::CancellationToken ct);

    const StrikerInventoryItem* UnlockingPower() const { return _unlockingPower ? &*_unlockingPower : nullptr; }
    int ShownPoints() const { return _progress.Value(); }
    // Count-ups running or waiting for their turn.
    bool IsCounting() const { return !_line.empty(); }

protected:
    void OnCreated() override;

private:
    void Show(const Snapshot& snapshot);
    int UnlockPieces() const { return _unlockingPower ? _unlockingPower->UnlockPieces : 0; }
    eng::Task<> CountUpAsync(const Snapshot& before, int amount, const Snapshot& after, eng::CancellationToken ct);
    // The flash, switching to `next` (to what is saved when it names no power).
    eng::Task<> ChangeLevelAsync(const Snapshot* next, eng::CancellationToken ct);

    Parts _parts;
    float _alphaMax = 0.9f;
    float _whiteScreenDurationIn = 0.2f;
    float _whiteScreenDurationOut = 0.4f;
    float _progressBarDuration = 0.6f;
    float _delayAfterBar = 0.4f;
    float _finishDelay = 0.4f;
    std::optional<StrikerInventoryItem> _unlockingPower;
    int _rank = 0;
    int _pieces = 0;
    eng::ReactiveProperty<int> _progress{0};
    eng::Subscription _progressSubscription;
    std::shared_ptr<UpgradeEngine> _upgradeEngine;
    std::shared_ptr<SkinInfo> _skinInfo;
    // Turns of the count-ups, the running one first.
    std::deque<int> _line;
    int _lastTurn = 0;
};

// The chest popup's collector: slides in from the left before points are added and out to the right
// afterwards.
class MovablePowerCollector final : public PowerCollector {
public:
    void SetPositions(eng::Vec3 start, eng::Vec3 end) {
        _startPosition = start;
        _endPosition = end;
    }

    eng::Task<> ShowAsync(eng::CancellationToken ct);
    // Slides in showing the power as it stood before points already saved.
    eng::Task<> ShowAsync(const Snapshot& snapshot, eng::CancellationToken ct);
    eng::Task<> HideAsync(eng::CancellationToken ct);

private:
    eng::Task<> SlideInAsync(eng::CancellationToken ct);
    // One slide at a time: a new one ends the last, however far it got. Answers whether this slide is
    // still the last one when it ends.
    eng::Task<bool> SlideAsync(float x, eng::Ease ease, eng::CancellationToken ct);

    eng::Vec3 _startPosition{-1500, 0, 0};
    eng::Vec3 _endPosition{1500, 0, 0};
    float _moveDuration = 0.45f;
    eng::Tween _slide;
    int _slides = 0;
};

}  // namespace carrom
