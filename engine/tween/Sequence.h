#pragma once
#include <functional>
#include <memory>

#include "engine/tween/SequenceNode.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

// A handle to a sequence: a timeline of tweens and callbacks played as one tween. Build it before its
// first step (make it, `Pause()`, fill it, `Play()`, when it is built over several frames); the tweens it
// takes must not have started and now run on its clock only. Positions are seconds from its start.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceNode> node) : TweenHandle(node), _sequence(std::move(node)) {}

    // At the end of the timeline so far.
    Sequence& Append(const Tween& tween) {
        if (_sequence) _sequence->Append(tween.Node());
        return *this;
    }
    // At the start, moving everything else later by its length.
    Sequence& Prepend(const Tween& tween) {
        if (_sequence) _sequence->Prepend(tween.Node());
        return *this;
    }
    // At the position of the step added last (tween, callback or interval).
    Sequence& Join(const Tween& tween) {
        if (_sequence) _sequence->Join(tween.Node());
        return *this;
    }
    Sequence& Insert(float position, const Tween& tween) {
        if (_sequence) _sequence->Insert(position, tween.Node());
        return *this;
    }
    Sequence& AppendCallback(std::function<void()> callback) {
        if (_sequence) _sequence->AppendCallback(std::move(callback));
        return *this;
    }
    Sequence& PrependCallback(std::function<void()> callback) {
        if (_sequence) _sequence->PrependCallback(std::move(callback));
        return *this;
    }
    Sequence& InsertCallback(float position, std::function<void()> callback) {
        if (_sequence) _sequence->InsertCallback(position, std::move(callback));
        return *this;
    }
    Sequence& AppendInterval(float seconds) {
        if (_sequence) _sequence->AppendInterval(seconds);
        return *this;
    }
    Sequence& PrependInterval(float seconds) {
        if (_sequence) _sequence->PrependInterval(seconds);
        return *this;
    }

private:
    std::shared_ptr<SequenceNode> _sequence;
};

}  // namespace eng
