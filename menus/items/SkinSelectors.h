#pragma once
#include <memory>
#include <string>

#include "server/facebook/AvatarSaveFile.h"
#include "framework/core/IEventBus.h"
#include "menus/items/SkinButton.h"
#include "menus/items/SkinSelectorController.h"

namespace carrom {

// An avatar of the profile screen, with a lock while the player does not have it.
class AvatarButton : public SkinButton, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override { _userSaveFile = resolver.Get<UserSaveFile>(); }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> save) { _userSaveFile = std::move(save); }
    void SetLock(eng::SceneObject* lock) { _lock = eng::Ref<eng::SceneObject>(lock); }

    void Setup(std::shared_ptr<SkinModel> model) override;
    void SetAvailable(bool value) override;

private:
    std::shared_ptr<UserSaveFile> _userSaveFile;
    eng::Ref<eng::SceneObject> _lock;
};

// Avatars: the equipped one first, then the other available ones, then the locked ones.
class AvatarSelectorController : public SkinSelectorController<AvatarButton> {
public:
    Models GetModels() override;
    eng::ReactiveProperty<std::string>& GetSaveProperty() override { return _userSaveFile->Profile().avatarSkin; }
    void Initialize(Models models) override;
    using SkinSelectorController<AvatarButton>::Initialize;

protected:
    void OnConstruct(eng::Resolver& resolver) override { _avatarSaveFile = resolver.TryGet<AvatarSaveFile>(); }

private:
    std::shared_ptr<AvatarSaveFile> _avatarSaveFile;
};

class FrameSelectorController : public SkinSelectorController<SkinButton> {
public:
    Models GetModels() override { return _skinInfo->Frames(); }
    eng::ReactiveProperty<std::string>& GetSaveProperty() override { return _userSaveFile->Profile().frameSkin; }
};

// A selector whose first equip of a skin is told to the missions once per save.
template <class TButton, class TEquipMessage>
class EquipSelectorController : public SkinSelectorController<TButton> {
public:
    void SelectButton(SkinButton& button) override {
        auto& equipped = this->_userSaveFile->Data().equipedPurchases;
        if (button.Model() && std::find(equipped.begin(), equipped.end(), button.Model()->Name()) == equipped.end()) {
            equipped.push_back(button.Model()->Name());
            if (_eventBus) _eventBus->Post(TEquipMessage());
        }
        SkinSelectorController<TButton>::SelectButton(button);
    }

protected:
    void OnConstruct(eng::Resolver& resolver) override { _eventBus = resolver.Get<IEventBus>(); }
    std::shared_ptr<IEventBus> _eventBus;
};

}  // namespace carrom
