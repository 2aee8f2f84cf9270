#include "menus/settings/TextPage.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/AddBackButtonActorMessage.h"
#include "framework/ui/RemoveBackButtonActorMessage.h"
#include "menus/look/MenuLook.h"

namespace carrom {

using namespace menu_look;

TextPage& TextPage::Open(eng::SceneObject& parent, std::shared_ptr<IEventBus> eventBus, const std::string& title,
                         const std::string& text) {
    auto& root = Element(parent, "TextPage", {0, 0}, {1, 1}, {0, 0}, {0, 0}).GetObject();
    root.AddComponent<eng::Canvas>().SetSortingOrder(50);
    // The backdrop takes every touch, so the screen below waits until the page is closed.
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    // The page leaves a margin around it and holds its close button at its foot; it reaches down over the
    // settings' own back button, which would otherwise show between the page and its close button.
    auto& frame = Panel(root, "Frame", MenuArt::Current().LightPanel(), {0, 60}, {980, 1720}).GetObject();
    Label(frame, "Title", eng::RichText::Escape(title), 64, TextOnLight, {0, 760}, {800, 110});
    auto& body = Label(frame, "Body", eng::RichText::Escape(text), 40, TextOnLightSecondary, {0, -5}, {860, 1370},
                       eng::TextAlignment::TopLeft);
    body.SetWrapping(true);

    auto& page = root.AddComponent<TextPage>();
    page._eventBus = std::move(eventBus);
    auto& close = TextButton(root, "CloseButton", "Close", ButtonStyle::Primary, {0, -710}, {360, 110});
    eng::Ref<TextPage> ref(&page);
    close.OnClick().AddListener([ref] {
        if (auto* p = ref.Get()) p->Close();
    });
    if (page._eventBus) page._eventBus->Post(AddBackButtonActorMessage(page));
    return page;
}

void TextPage::Close() {
    if (_closed) return;
    _closed = true;
    if (_eventBus) _eventBus->Post(RemoveBackButtonActorMessage(*this));
    eng::Engine::Current().QueueDestroy(GetObject());
}

}  // namespace carrom
