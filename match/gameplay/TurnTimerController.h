#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/reactive/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

class ITimerObject;
class StrikerGameConfig;

// The countdown of every turn, of either side. When it runs out it raises OnStop. Real time that passed
// while the game did not run (the application in the background) is charged to the next turn that
// starts, so leaving the application does not stretch a turn; slow frames are time the game ran, so a
// slow machine never shortens one.
class TurnTimerController final : public eng::Component {
public:
    static constexpr int32_t DefaultTurnTime = 15;

    // Raised each time a wait sees the running countdown run out.
    eng::Event<> OnStop;

    void SetTimer(std::shared_ptr<ITimerObject> timer) { _timer = std::move(timer); }
    // Holds the whole seconds of a turn at time level 1.
    void SetStrikerGameConfig(std::shared_ptr<const StrikerGameConfig> config) {
        _strikerGameConfig = std::move(config);
    }
    int32_t TurnTime() const;

    bool IsFinish() const;

    // Starts a turn's countdown and returns; `secondsLevel` is the time level of the striker of the side
    // whose turn starts, `ct` the gameplay token.
    void Setup(float secondsLevel, eng::CancellationToken ct);
    // Ends when the running countdown has run out (then OnStop is raised) or has been stopped.
    eng::Task<> WaitFinishAsync();
    // Stops the running countdown without raising OnStop.
    void Stop();
    // While held (a menu is open over the match) the countdown stands still, also one that starts
    // meanwhile; released, it goes on from where it stood.
    void SetHeld(bool held);
    bool IsHeld() const { return _held; }

    // Real seconds spent in the background and not yet charged to a turn.
    double UncountedSeconds();

protected:
    void OnCreated() override;
    void OnUpdate() override;
    void OnDestroyed() override;
    void OnApplicationPause(bool paused) override;

private:
    // Real seconds since Setup.
    class RealTimeTimer {
    public:
        void Setup();
        double Value() const;

    private:
        std::optional<double> _start;
    };
    // Real time of the frames the game ran, added up.
    class GameTimeTimer {
    public:
        void Setup() { _value = 0; }
        void Update(double seconds) { _value += seconds; }
        double Value() const { return _value; }

    private:
        double _value = 0;
    };

    // Adds the real time since the last count while the game runs, so the clocks agree whether Setup
    // runs before or after this component's update of the frame; time in the background is skipped.
    void CountFrame();

    std::shared_ptr<ITimerObject> _timer;
    std::shared_ptr<const StrikerGameConfig> _strikerGameConfig;
    RealTimeTimer _realTimeTimer;
    GameTimeTimer _gameTimeTimer;
    int64_t _countedFrame = -1;
    double _countedUntil = 0;
    bool _inBackground = false;
    bool _held = false;
    std::optional<eng::CancellationTokenSource> _timerTokenSource;
};

}  // namespace carrom
