#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/IUIActor.h"
#include "framework/core/MonoActor.h"

namespace carrom {

// The base of windows, popups and other interface elements.
class UIActor : public MonoActor, public virtual IUIActor {
public:
    // The object's rectangle (one is added to an object that has none).
    eng::RectTransform& UiRect() override;

protected:
    // Subclasses that override this call it.
    void OnCreated() override;

private:
    eng::Ref<eng::RectTransform> _uiRect;
};

}  // namespace carrom
