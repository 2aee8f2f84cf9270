#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace carrom {

class StrikerView;

// Slides the striker onto its place while it fades in, and off again while it fades out.
class StrikerAnimator final : public eng::Component {
public:
    // Where the striker comes from and goes to, relative to its place.
    eng::Vec2 ShowOffset() const { return _showOffset; }
    void SetShowOffset(eng::Vec2 offset) { _showOffset = offset; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }

    // Both end canceled when `ct` fires; the striker then stays where the slide had brought it.
    eng::Task<> ShowAsync(StrikerView& strikerView, eng::Vec2 position, eng::CancellationToken ct);
    eng::Task<> HideAsync(StrikerView& strikerView, eng::CancellationToken ct);

private:
    eng::Vec2 _showOffset;
    float _duration = 0.4f;
};

}  // namespace carrom
