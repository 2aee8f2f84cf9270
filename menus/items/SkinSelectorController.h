/*
 * Fills a parent object with one button per skin model and keeps the marked button in step with
 * the skin name in the save. Construct has to supply the services, and the root and the template
 * have to be set, before Initialize runs. CreateButtons then makes the row and marks the button
 * whose model has the saved name. After that, taps go through SelectButton, which moves the mark,
 * writes the name and saves.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "engine/reactive/ReactiveProperty.h"
#include "foundation/game/UserSaveFile.h"
#include "menus/items/SkinButton.h"
#include "menus/skins/SkinInfo.h"

namespace carrom {

// A row of skin buttons of one kind, one of them marked: the skin the profile names. Tapping a button
// equips its skin in the profile and saves.
template <class TButton>
class SkinSelectorController : public eng::Component, public eng::IInjectable {
    static_assert(std::is_base_of_v<SkinButton, TButton>, "a selector's buttons are skin buttons");

public:
    using Models = SkinInfo::Models;
    // Makes one button under the given parent; stands for the button template of the scene.
    using ButtonTemplate = std::function<TButton&(eng::SceneObject& parent)>;

    // OnConstruct runs last, so an override can already use the services. The container is kept
    // because the buttons are made later and get their own dependencies from it.
    void Construct(eng::Resolver& resolver) override {
        _skinInfo = resolver.Get<SkinInfo>();
        _userSaveFile = resolver.Get<UserSaveFile>();
        _diContainer = &resolver.GetContainer();
        OnConstruct(resolver);
    }
    void SetButtonsRoot(eng::SceneObject* root) { _buttonsRoot = eng::Ref<eng::SceneObject>(root); }
    void SetButtonTemplate(ButtonTemplate buttonTemplate) { _buttonTemplate = std::move(buttonTemplate); }

    virtual Models GetModels() = 0;
    virtual eng::ReactiveProperty<std::string>& GetSaveProperty() = 0;

    std::vector<TButton*>& Buttons() { return _buttons; }
    TButton* Selected() const { return _selected; }

    // Goes through the virtual overload, so a derived class that reorders the models does so on
    // this path too. CreateButtons appends, so a row that is to be rebuilt needs Clear first.
    void Initialize() { Initialize(GetModels()); }
    virtual void Initialize(Models models) { CreateButtons(models); }

    virtual void CreateButtons(const Models& models) {
        auto* root = _buttonsRoot.Get();
        if (!root || !_buttonTemplate) return;
        for (const auto& model : models) {
            TButton& button = _buttonTemplate(*root);
            // Injection comes before Setup because a button may need its services there:
            // AvatarButton reads the save file in Setup.
            if (_diContainer) _diContainer->InjectGameObject(button.GetObject());
            _buttons.push_back(&button);
            button.Setup(model);
            button.SetSelected(false);
            button.OnClick.AddListener([this](SkinButton& clicked) { SelectButton(clicked); });
        }
        // Marks the first button with the saved name and stops, so two models of one name still
        // give one mark. If no name matches, nothing is marked.
        const std::string current = GetSaveProperty().Value();
        for (TButton* button : _buttons)
            if (button->Model() && button->Model()->Name() == current) {
                _selected = button;
                button->SetSelected(true);
                break;
            }
    }

    virtual void SelectButton(SkinButton& button) {
        // The old mark goes before the new one is set, so tapping the marked button again leaves
        // it marked.
        if (_selected) _selected->SetSelected(false);
        _selected = dynamic_cast<TButton*>(&button);
        button.SetSelected(true);
        if (button.Model()) GetSaveProperty().SetValue(button.Model()->Name());
        _userSaveFile->Save();
    }

    // Destroys the button objects and forgets the pointers to them, the marked one included, so a
    // later SelectButton does not touch a destroyed button.
    void Clear() {
        for (TButton* button : _buttons) button->GetObject().Destroy();
        _buttons.clear();
        _selected = nullptr;
    }

protected:
    virtual void OnConstruct(eng::Resolver&) {}
    void OnDestroyed() override {
        // The click listeners capture this, so they must not outlast the selector.
        for (TButton* button : _buttons) button->OnClick.RemoveAllListeners();
        _buttons.clear();
    }

    std::shared_ptr<SkinInfo> _skinInfo;
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Container* _diContainer = nullptr;

private:
    eng::Ref<eng::SceneObject> _buttonsRoot;
    ButtonTemplate _buttonTemplate;
    // Plain pointers that own nothing: the buttons belong to their scene objects.
    std::vector<TButton*> _buttons;
    TButton* _selected = nullptr;
};

}  // namespace carrom
