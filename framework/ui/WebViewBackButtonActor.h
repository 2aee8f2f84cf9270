#pragma once
#include "engine/core/Component.h"
#include "engine/reactive/Event.h"
#include "framework/ui/IBackButtonActor.h"

namespace carrom {

// Stands for the in-app web view on the back-button stack; the web view's owner subscribes its close
// action and posts the add and remove messages for it.
class WebViewBackButtonActor final : public eng::Component, public IBackButtonActor {
public:
    eng::Event<>& OnBackButtonEvent() { return _onBackButtonEvent; }
    void DoOnBackButton() override { _onBackButtonEvent.Raise(); }

private:
    eng::Event<> _onBackButtonEvent;
};

}  // namespace carrom
