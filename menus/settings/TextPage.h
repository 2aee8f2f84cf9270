#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "framework/core/IEventBus.h"
#include "framework/ui/IBackButtonActor.h"

namespace carrom {

// A page of text over the screen with its own close button, used where the desktop cannot show the
// page itself. The back key closes the page only; each open page has its own frame and back-key place.
class TextPage final : public eng::Component, public IBackButtonActor {
public:
    static TextPage& Open(eng::SceneObject& parent, std::shared_ptr<IEventBus> eventBus, const std::string& title,
                          const std::string& text);

    void Close();
    void DoOnBackButton() override { Close(); }

private:
    std::shared_ptr<IEventBus> _eventBus;
    bool _closed = false;
};

}  // namespace carrom
