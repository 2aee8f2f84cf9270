#pragma once
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/IBackButtonActor.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"
#include "menus/screens/ScreenControllerBase.h"
#include "menus/screens/ScreenView.h"

namespace carrom {

// A controller with its view; it sets itself up the first time it is shown, once.
template <class TView>
class ScreenViewController : public ScreenControllerBase {
    static_assert(std::is_base_of_v<ScreenView, TView>, "a screen's view is a ScreenView");

public:
    void SetView(TView* view) { _view = view; }
    TView* View() const { return _view.Get(); }

    eng::Task<> ShowAsync() override {
        Initialize();
        eng::Ref<TView> view = _view;
        if (auto* v = view.Get()) co_await v->ShowAsync();
    }
    eng::Task<> HideAsync() override {
        eng::Ref<TView> view = _view;
        if (auto* v = view.Get()) co_await v->HideAsync();
    }

protected:
    bool IsInitialized() const { return _isInitialized; }
    void SetIsInitialized(bool value) { _isInitialized = value; }
    virtual void OnInitialize() = 0;
    virtual void Initialize() {
        if (_isInitialized) return;
        _isInitialized = true;
        OnInitialize();
    }

private:
    eng::Ref<TView> _view;
    bool _isInitialized = false;
};

// A screen that answers the back key while it is shown: back leaves for its first transition's target.
template <class TView>
class ScreenViewControllerBack : public ScreenViewController<TView>, public IBackButtonActor, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override { _eventBus = resolver.Get<IEventBus>(); }
    void SetEventBus(std::shared_ptr<IEventBus> bus) { _eventBus = std::move(bus); }

    eng::Task<> ShowAsync() override {
        ListenForBackButton();
        return ScreenViewController<TView>::ShowAsync();
    }
    eng::Task<> HideAsync() override {
        if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
        return ScreenViewController<TView>::HideAsync();
    }

    void DoOnBackButton() final {
        if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
        const auto& transitions = this->Transitions();
        if (!transitions.empty()) this->TransitionTo(transitions.front().Controller());
    }

protected:
    void OnInitialize() override {}
    // For a screen that shows itself its own way: from now on back is its own until it hides.
    void ListenForBackButton() {
        if (_eventBus) _eventBus->Post(AddBackButtonActorMessage(*this));
    }

private:
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
