/*
 * Sets up what the notification engine needs before its first toast: the table from popup class to
 * template key, and the object the toasts live under. The root and the templates are made when a
 * toast first has to be built, not at construction.
 */
#include "social/notifications/FriendsNotificationsEngine.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Resolver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "menus/popups/GamePopups.h"
#include "social/notifications/ChallengePopups.h"
#include "social/notifications/FriendsInfoPopup.h"

namespace carrom {

FriendsNotificationsEngine::FriendsNotificationsEngine(eng::Container* diContainer,
                                                       std::vector<KeyPair> popupsDictionary_)
    : popupsDictionary(std::move(popupsDictionary_)), _diContainer(diContainer) {}

// Keeps the container, so that popups made later can have their services injected.
std::shared_ptr<FriendsNotificationsEngine> FriendsNotificationsEngine::Create(eng::Resolver& resolver) {
    return std::make_shared<FriendsNotificationsEngine>(&resolver.GetContainer());
}

std::vector<FriendsNotificationsEngine::KeyPair> FriendsNotificationsEngine::DefaultPopups() {
    std::vector<KeyPair> pairs{{PopupController::ClassName<FriendsInfoPopup>(), FriendsInfoPopup::Key()}};
    // These names must equal what ClassName gives for the classes, because GetKey compares the two
    // and throws when none matches.
    for (const char* name : {"ChallengeRejectedPopup", "ChallengeAcceptedPopup", "ChallengeRecievedPopup"})
        pairs.emplace_back(name, GamePopups::KeyOf(name));
    return pairs;
}

eng::SceneObject& FriendsNotificationsEngine::Root() {
    // Reuses the root while it lives and builds a new one if it was destroyed.
    if (auto* root = _root.Get()) return *root;
    // Above every scene's own canvases, and kept through scene loads.
    auto& root = eng::SceneObject::Create("FriendsNotifications", eng::Engine::Current().Scenes().PersistentScene());
    root.AddComponent<eng::Canvas>().SetSortOrder(50);
    eng::RectTransform::Of(root).Stretch();
    auto& catalog = eng::AssetCatalog::Current();
    if (!catalog.HasTemplate(FriendsInfoPopup::Key())) FriendsInfoPopup::RegisterTemplate(catalog);
    // One key answers for all three challenge toasts, as they are registered in a single call.
    if (!catalog.HasTemplate(GamePopups::KeyOf("ChallengeRejectedPopup"))) RegisterChallengeToasts(catalog);
    _root = eng::Ref<eng::SceneObject>(&root);
    return root;
}

}  // namespace carrom
