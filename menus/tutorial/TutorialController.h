#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Resolver.h"
#include "foundation/game/UserSaveFile.h"

namespace carrom {

// The main menu's way into the tutorial: its root (the tutorial's button, or a hint) is switched on
// when the menu is made while the save says the tutorial is not complete.
class TutorialController final : public eng::Component, public eng::IInjectable {
public:
    void Construct(eng::Resolver& resolver) override {
        if (!_userSaveFile) _userSaveFile = resolver.TryGet<UserSaveFile>();
    }
    void SetRoot(eng::SceneObject* root) { _root = root; }
    void SetUserSaveFile(std::shared_ptr<UserSaveFile> file) { _userSaveFile = std::move(file); }

protected:
    void OnCreated() override {
        if (_userSaveFile && !_userSaveFile->Data().completeTutorial)
            if (auto* root = _root.Get()) root->SetActive(true);
    }

private:
    eng::Ref<eng::SceneObject> _root;
    std::shared_ptr<UserSaveFile> _userSaveFile;
};

}  // namespace carrom
