#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiEvent.h"
#include "menus/skins/SkinModel.h"

namespace carrom {

// One skin of a selector: its picture, a mark while it is the equipped one, and a tap that asks the
// selector to equip it.
class SkinButton : public eng::Component {
public:
    eng::UiEvent<SkinButton&> OnClick;

    void SetParts(eng::Button* button, eng::Image* image, eng::SceneObject* selectedState);
    const std::shared_ptr<SkinModel>& Model() const { return _model; }
    eng::Button* GetButton() const { return _button.Get(); }

    virtual void Setup(std::shared_ptr<SkinModel> model);
    // An unavailable skin cannot be tapped.
    virtual void SetAvailable(bool value);
    void SetSelected(bool value);
    bool IsSelected() const;

protected:
    void OnDestroyed() override;

private:
    void Listen();

    eng::Ref<eng::Button> _button;
    eng::Ref<eng::Image> _image;
    eng::Ref<eng::SceneObject> _selectedState;
    std::shared_ptr<SkinModel> _model;
    eng::ListenerId _clickListener{};
    bool _listening = false;
};

}  // namespace carrom
