#pragma once
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/reactive/FrameWatch.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subscription.h"
#include "engine/tasks/LifetimeOwner.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace carrom {

// Observable values bound to views.
class ReactiveExtension {
public:
    // Calls `action` at once with the value, then once in each frame's update in which the value differs
    // from the last one passed. The watch ends when the subscription is disposed, or when
    // `lifetimeComponent` is destroyed (alone or with its object), so a view's action never outlives it.
    template <class T>
    static eng::Subscription SubscribeOnValueChanged(const eng::ReactiveProperty<T>& property,
                                                     std::type_identity_t<std::function<void(const T&)>> action,
                                                     const eng::Component* lifetimeComponent = nullptr) {
        return eng::WatchEachFrame(property, std::move(action), Lifetime(lifetimeComponent));
    }
    template <class T>
    static eng::Subscription SubscribeOnValueChanged(const eng::ReactiveProperty<T>& property,
                                                     std::function<void()> action,
                                                     const eng::Component* lifetimeComponent = nullptr) {
        return eng::WatchEachFrame(
            property, [action = std::move(action)](const T&) { action(); }, Lifetime(lifetimeComponent));
    }

    // A tween that counts the property from its value when the tween starts to `value` over `duration`
    // seconds in whole numbers, writing every step through the property. It starts at the tween runner's
    // next step unless a sequence takes it first. The property must stay where it is while the tween
    // runs; link the tween to the view that owns the property.
    static eng::Tween TweenValue(eng::ReactiveProperty<int>& property, int value, float duration) {
        auto weak = property.Weak();
        eng::ReactiveProperty<int>* target = &property;
        return eng::Tweens::To<int>([weak, target] { return weak.Get() ? target->Value() : 0; },
                                    [weak, target](int v) {
                                        if (weak.Get()) target->SetValue(v);
                                    },
                                    value, duration);
    }

private:
    static eng::LifetimeOwner Lifetime(const eng::Component* component) {
        if (!component || !component->IsAlive()) return {};
        return eng::LifetimeOwner(component);
    }
};

}  // namespace carrom
