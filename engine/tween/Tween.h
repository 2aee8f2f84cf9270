#pragma once
#include <memory>
#include <utility>

#include "engine/tween/TweenHandle.h"

namespace eng {

// A handle to a running tween or sequence (see `Tweens` for making them). Tweens play from the
// runner's next step unless paused, end by completing or being killed, and then read as inactive.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenNode> node) : TweenHandle(std::move(node)) {}
    // Any handle, a sequence's included, names a tween.
    template <class S>
    Tween(const TweenHandle<S>& other) : TweenHandle(other.Node()) {}  // NOLINT: a sequence is a tween
};

}  // namespace eng
