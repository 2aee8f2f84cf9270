#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"

namespace carrom {

class ScreenControllerBase;

// A button and the screen it leads to (none: the button only hides its screen).
class Transition {
public:
    Transition() = default;
    Transition(eng::Button* button, ScreenControllerBase* controller) : _button(button), _controller(controller) {}
    eng::Button* Button() const { return _button.Get(); }
    ScreenControllerBase* Controller() const { return _controller.Get(); }

private:
    eng::Ref<eng::Button> _button;
    eng::Ref<ScreenControllerBase> _controller;
};

// Drives one screen and moves to others: each transition button hides this screen and then shows its
// target. Transitions are not queued; a second one started before the first ends runs beside it.
class ScreenControllerBase : public eng::Component {
public:
    // Set before the controller is created; the first entry of a back-capable screen is where back goes.
    void AddTransition(Transition transition) { _transitions.push_back(transition); }
    const std::vector<Transition>& Transitions() const { return _transitions; }

    virtual eng::Task<> ShowAsync() { co_return; }
    virtual eng::Task<> HideAsync() { co_return; }

    void AddTransitionButton(eng::Button* button, ScreenControllerBase* screenController);
    // Starts the transition and returns at once; a failure ends it and goes to the log.
    void TransitionTo(ScreenControllerBase* screenController);

protected:
    // Subclasses that override these call them.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    static eng::Task<> TransitionAsync(eng::Ref<ScreenControllerBase> from, eng::Ref<ScreenControllerBase> to);

    std::vector<Transition> _transitions;
};

}  // namespace carrom
