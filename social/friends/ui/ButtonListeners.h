#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace carrom {

// Click listeners a component adds to buttons of its template, taken off again (only these) when the
// component goes.
class ButtonListeners {
public:
    ButtonListeners() = default;
    ButtonListeners(const ButtonListeners&) = delete;
    ButtonListeners& operator=(const ButtonListeners&) = delete;
    ~ButtonListeners() { Clear(); }

    void Add(eng::Button* button, std::function<void()> listener) {
        if (button) _listeners.emplace_back(button, button->OnClick().AddListener(std::move(listener)));
    }
    void Clear() {
        for (auto& [button, id] : _listeners)
            if (auto* b = button.Get()) b->OnClick().RemoveListener(id);
        _listeners.clear();
    }

private:
    std::vector<std::pair<eng::Ref<eng::Button>, eng::ListenerId>> _listeners;
};

}  // namespace carrom
