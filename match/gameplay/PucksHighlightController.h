#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "match/rules/PuckType.h"

namespace eng {
class SceneObject;
}

namespace carrom {

class IGameTable;
class IHighlightSprite;

// Sweeps a glow over the current side's pieces from left to right while it aims, round after round.
class PucksHighlightController final : public eng::Component {
public:
    static constexpr int PoolSize = 10;
    static constexpr float DefaultCycleDelay = 3.0f;
    static constexpr float SweepSeconds = 0.2f;

    // Makes one glow from the highlight template under `parent`.
    using HighlightFactory = std::function<std::shared_ptr<IHighlightSprite>(eng::SceneObject& parent)>;

    void SetHighlightTemplate(HighlightFactory factory) { _highlightTemplate = std::move(factory); }
    void SetCycleDelay(float seconds) { _cycleDelay = seconds; }
    void SetTableController(std::shared_ptr<IGameTable> table) { _tableController = std::move(table); }

    void StartHighlight(PuckType type);
    void Kill();

    bool IsRunning() const { return _sequence.IsActive(); }
    const std::vector<std::shared_ptr<IHighlightSprite>>& Highlights() const { return _highlights; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    HighlightFactory _highlightTemplate;
    float _cycleDelay = DefaultCycleDelay;
    std::shared_ptr<IGameTable> _tableController;
    std::vector<std::shared_ptr<IHighlightSprite>> _highlights;
    eng::Sequence _sequence;
};

}  // namespace carrom
