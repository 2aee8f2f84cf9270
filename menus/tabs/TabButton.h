#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/ui/Button.h"
#include "menus/tabs/TabPage.h"

namespace carrom {

// One tab: its page, and the objects shown in its selected and in its unselected state. A click asks
// the panel to select it.
class TabButton : public eng::Component {
public:
    eng::Event<TabButton&> OnSelect;
    eng::ReactiveProperty<bool> IsSelected{false};

    void SetPage(TabPage* page) { _page = page; }
    void SetSelectedStateObject(eng::SceneObject* object) { _selectedStateObject = object; }
    void SetDefaultStateObject(eng::SceneObject* object) { _defaultStateObject = object; }
    TabPage* Page() const { return _page.Get(); }

    virtual void Select() { SetSelected(true); }
    void Deselect() { SetSelected(false); }

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void SetSelected(bool value);

private:
    eng::Ref<TabPage> _page;
    eng::Ref<eng::SceneObject> _selectedStateObject;
    eng::Ref<eng::SceneObject> _defaultStateObject;
    eng::Ref<eng::Button> _button;
    eng::ListenerId _clickListener = 0;
};

}  // namespace carrom
