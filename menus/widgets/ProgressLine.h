#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"

namespace carrom {

// A bar of segments for a striker property: white up to its level, green for the equipped power's bonus,
// and, when an upgrade is previewed, the new segments blinking together.
class ProgressLine final : public eng::Component {
public:
    static constexpr eng::Color Level{1, 1, 1, 1};
    static constexpr eng::Color PowerUp{0, 1, 0.4f, 1};
    static constexpr eng::Color Upgrade{1, 0.32f, 0.36f, 1};

    void AddDivision(eng::Image& segment) { _divisions.emplace_back(&segment); }
    void SetProgress(int powerUp, int oldValue, int newValue);
    bool IsBlinking() const { return _seq.IsActive(); }

protected:
    void OnDisabled() override;
    void OnDestroyed() override { _seq.Kill(); }

private:
    std::vector<eng::Ref<eng::Image>> _divisions;
    eng::Sequence _seq;
    bool _sequenceMade = false;
};

}  // namespace carrom
