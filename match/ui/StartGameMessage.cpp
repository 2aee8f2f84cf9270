/*
 * Builds and drives the message that opens a match. The root carries the message and a popup
 * container, and a child carries the popup with its fades, so showing means activating both
 * objects before the container plays the animation. Closing runs the other way: the animation
 * first, then the root is switched off. The title, description and piece can be set while the
 * message is still inactive.
 */
#include "match/ui/StartGameMessage.h"

#include "engine/render/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/animations/FadeAnimation.h"
#include "match/ui/ViewLayout.h"

namespace carrom {
namespace {

using namespace view_layout;

// The popup inside the message: nothing of its own beyond its texts.
class StartGamePopupView final : public PopupView<> {};

}  // namespace

StartGameMessage& StartGameMessage::Build(eng::SceneObject& parent, const std::string& name) {
    auto& root = eng::SceneObject::Create(name, &parent);
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    auto& message = root.AddComponent<StartGameMessage>();
    auto& container = root.AddComponent<PopupContainer>();
    // Popup() goes through this container, so without it the text setters do nothing.
    message.SetContainer(&container);

    auto& popupObject = eng::SceneObject::Create("Popup", &root);
    eng::RectTransform::Of(popupObject).Stretch();
    auto& group = popupObject.AddComponent<eng::AlphaGroup>();
    auto& popup = popupObject.AddComponent<StartGamePopupView>();
    container.SetPopupView(&popup);

    auto& panel = CenteredChild(popupObject, "Panel", {0, 0}, {900, 420}).GetObject();
    auto& panelImage = panel.AddComponent<eng::Image>();
    panelImage.SetColor({0.06f, 0.08f, 0.14f, 0.88f});
    panelImage.SetRaycastTarget(false);
    // Sized so that the longest opening ("Your opponent breaks first", the classic rule) keeps to one
    // line each: a wrapped title would run into the description below it.
    popup.SetTitleText(&CenteredLabel(panel, "Title", {0, 130}, {840, 100}, 56));
    // The title spans 80 to 180, this line -25 to 65 and the icon -175 to -65, so the three never
    // overlap inside the panel's 210 units either way.
    auto& description = CenteredLabel(panel, "Description", {0, 20}, {840, 90}, 36);
    popup.SetDescriptionText(&description);
    // Kept so that SetDescription can switch the whole line off, not just blank its text.
    message._descriptionLine = &description.GetObject();

    auto& iconRoot = CenteredChild(panel, "PuckIconRoot", {0, -120}, {110, 110}).GetObject();
    auto& puck = iconRoot.AddComponent<eng::Image>();
    puck.SetPreserveAspect(true);
    puck.SetRaycastTarget(false);
    message.SetPuckIconRoot(&iconRoot);
    message.SetPuckImage(&puck);

    AddFades(popupObject, group, FadeSeconds, popup);
    return message;
}

void StartGameMessage::SetTitle(const std::string& title) {
    // SetText takes both texts at once, so the current description is passed back in;
    // SetDescription does the same with the title.
    if (PopupView<>* popup = Popup()) popup->SetText(title, popup->DescriptionText());
}

void StartGameMessage::SetDescription(const std::string& description) {
    PopupView<>* popup = Popup();
    if (!popup) return;
    popup->SetText(popup->TitleText(), description);
    if (eng::SceneObject* line = _descriptionLine.Get()) line->SetActive(!description.empty());
}

void StartGameMessage::Setup(std::shared_ptr<eng::Sprite> puckSprite) {
    // A null sprite hides the icon. This test has to come before the next line, which moves the
    // pointer away.
    if (eng::SceneObject* root = _puckIconRoot.Get()) root->SetActive(puckSprite != nullptr);
    if (eng::Image* image = _puckImage.Get()) image->SetSprite(std::move(puckSprite));
}

// The root is activated even when there is no popup to play, and CloseAsync switches it off in
// that case too.
eng::Task<> StartGameMessage::ShowAsync() {
    eng::Ref<StartGameMessage> self(this);
    GetObject().SetActive(true);
    PopupView<>* popup = Popup();
    if (!popup) co_return;
    // The popup has its own active state, so activating the root alone would not be enough if it
    // had been switched off.
    popup->GetObject().SetActive(true);
    co_await _container->ShowAsync();
}

eng::Task<> StartGameMessage::CloseAsync() {
    eng::Ref<StartGameMessage> self(this);
    if (_container && Popup()) co_await _container->CloseAsync();
    // The message may be destroyed while the closing animation is awaited, so its object is
    // touched only if it is still there.
    if (self) GetObject().SetActive(false);
}

}  // namespace carrom
