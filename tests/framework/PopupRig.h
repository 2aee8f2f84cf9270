/*
 * Gives popup tests their popup classes, a builder for complete popup templates, and a rig with an
 * engine, a container and a controller. PopupRig::Register ties a key to a template and to the
 * class name; when the controller asks for that key, BuildPopup assembles the popup from the look
 * stored for it. Tests then reach into the result with Cached, FindDeep and Click. The builder and
 * its helpers do not depend on the rig, so a test with a real scene can use them alone.
 */
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePump.h"
#include "engine/core/SceneObject.h"
#include "engine/di/Container.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/AlphaGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/animations/FadeAnimation.h"
#include "framework/core/GlobalEventBus.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/PopupButton.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupView.h"
#include "framework/ui/ReactCloseWindowHandler.h"
#include "framework/ui/ReactUIClick.h"

namespace popuptest {

// Popups of the tests.
class QuestionPopup : public carrom::PopupView<> {};
// Adds nothing to its base; it is there to tell a match on the exact class from a match on the
// base.
class SpecialQuestionPopup final : public QuestionPopup {};
class InfoPopup final : public carrom::PopupView<> {};
// The small stand-in for the menus' quit question: nothing of its own, found by its class name.
class QuitPopup final : public carrom::PopupView<> {};
class RewardPopup final : public carrom::PopupView<int> {
public:
    // Must run before the popup is shown so that no old amount is seen. The first text is the
    // title, the second the description: 250 gives "+250 coins".
    void Initialize(const int& coins) override {
        ++initialized;
        SetText("Reward", "+" + std::to_string(coins) + " coins");
    }
    // Counts the fills, which lets a test tell a single fill from a repeated one.
    int initialized = 0;
};
class PreviewPopup final : public carrom::PreviewPopupView<std::string> {
public:
    // Counts as shown from activation to deactivation, so also during a fade.
    bool IsShown() override { return IsActive(); }
    void Initialize(const std::string& item) override {
        shownItems.push_back(item);
        SetText(item);
    }
    // Keeps the items in the order they were filled in, which shows when a fill happened as well
    // as with what.
    std::vector<std::string> shownItems;
};

// The fill is white so that the colour set on an image tints it, and one picture serves panels and
// buttons alike.
inline constexpr const char* PanelSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"><rect x="1" y="1" width="62" height="62" rx="18" fill="#ffffff" stroke="#9aa4b8" stroke-width="2"/></svg>)";

inline std::shared_ptr<eng::Sprite> PanelSprite() {
    auto sprite = eng::Sprite::Create(eng::Texture::FromSvg(PanelSvg, 0, 0));
    // The border equals the corner radius of 18. Sliced drawing keeps the corners and stretches
    // the middle, which is 64 - 36 = 28 units wide, so panels of different sizes get the same
    // corners.
    sprite->SetBorder({18, 18, 18, 18});
    return sprite;
}

// With equal anchors the size is the element's own size and the position is an offset from that
// anchor point. With anchors 0, 0 and 1, 1 and a size of zero the element fills its parent.
inline eng::RectTransform& Element(const std::string& name, eng::SceneObject& parent, eng::Vec2 anchorMin,
                                   eng::Vec2 anchorMax, eng::Vec2 position, eng::Vec2 size) {
    auto& object = eng::SceneObject::Create(name, &parent);
    auto& rt = eng::RectTransform::Of(object);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

inline eng::Text& Label(eng::SceneObject& parent, const std::string& name, const std::string& text, float size,
                        eng::Color color, eng::Vec2 position, eng::Vec2 box) {
    auto& rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto& label = rt.GetObject().AddComponent<eng::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(eng::TextAlignment::Center);
    // Text must not catch the pointer, or a tap on a caption would hit the label instead of the
    // button or panel behind it.
    label.SetRaycastTarget(false);
    return label;
}

// The name is what FindDeep and Click search for, while the caption is only what is drawn. The
// size is fixed at 220 by 100; a caller that wants another changes it afterwards.
inline eng::Button& AddButton(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Color color,
                              const std::string& caption) {
    auto& rt = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {220, 100});
    auto& image = rt.GetObject().AddComponent<eng::Image>();
    image.SetSprite(PanelSprite());
    image.SetType(eng::ImageType::Sliced);
    image.SetColor(color);
    auto& button = rt.GetObject().AddComponent<eng::Button>();
    Label(rt.GetObject(), "Caption", caption, 40, {1, 1, 1, 1}, {0, 0}, {220, 100});
    return button;
}

// Callers override single fields with designated initialisers, which must follow the order of
// declaration, so moving a field can break them.
struct PopupLook {
    std::string title = "Question";
    std::string description = "Play one more match?";
    bool animated = true;
    bool resultButtons = true;
    bool closeButton = true;
    bool closeOnTapOutside = false;
    // Applies to the fade in and to the fade out, so closing and showing again takes twice as
    // long. The tests' waits of 0.5 s rest on this default.
    float fadeSeconds = 0.25f;
    eng::Vec2 panelSize{860, 620};
    // Moves the panel away from the centre of the screen; the backdrop still covers all of it.
    eng::Vec2 panelOffset{0, 0};
};

// A popup template as a builder sets it up: stored inactive, a dimmed full-screen backdrop, a panel with
// a title, a description, Yes and No result buttons and a close button, faded in and out.
template <class TPopup>
eng::SceneObject& BuildPopup(eng::SceneObject* parent, const std::string& name, const PopupLook& look) {
    auto& root = eng::SceneObject::Create(name, parent);
    // Inactive from the start, so the popup stays unseen until a show activates it.
    root.SetActive(false);
    auto& rootRect = eng::RectTransform::Of(root);
    rootRect.Stretch();
    auto& backdrop = root.AddComponent<eng::Image>();
    backdrop.SetColor({0.05f, 0.07f, 0.12f, 0.55f});
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& popup = root.AddComponent<TPopup>();

    auto& panel = Element("Panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, look.panelOffset, look.panelSize);
    // Half the panel's size, as its children are placed from its centre. The default of 860 by 620
    // gives right 430 and top 310: the title is at 200, the description at 50, the result buttons
    // at -180 and the close button at 355, 235.
    float top = look.panelSize.y / 2;
    float right = look.panelSize.x / 2;
    auto& panelImage = panel.GetObject().AddComponent<eng::Image>();
    panelImage.SetSprite(PanelSprite());
    panelImage.SetType(eng::ImageType::Sliced);
    panelImage.SetColor({0.97f, 0.96f, 0.92f, 1});
    auto& title = Label(panel.GetObject(), "Title", look.title, 64, {0.16f, 0.2f, 0.32f, 1}, {0, top - 110},
                        {right * 2 - 100, 100});
    auto& description = Label(panel.GetObject(), "Description", look.description, 44, {0.25f, 0.28f, 0.36f, 1},
                              {0, top - 260}, {right * 2 - 100, 160});
    popup.SetTitleText(&title);
    popup.SetDescriptionText(&description);

    // Objects on which a tap must not close the window. The blocks below add their buttons, so the
    // list is complete only after them, and the click handler that takes it has to come last.
    std::vector<eng::Ref<eng::SceneObject>> notReact{&panel.GetObject()};
    if (look.resultButtons) {
        auto& yes = AddButton(panel.GetObject(), "Yes", {-150, 130 - top}, {0.27f, 0.68f, 0.33f, 1}, "Yes");
        // The button carries its own result, which becomes the popup's result when it is clicked.
        popup.AddPopupButton(yes.GetObject().AddComponent<carrom::PopupButton>(carrom::PopupResult::Yes));
        auto& no = AddButton(panel.GetObject(), "No", {150, 130 - top}, {0.85f, 0.33f, 0.3f, 1}, "No");
        popup.AddPopupButton(no.GetObject().AddComponent<carrom::PopupButton>(carrom::PopupResult::No));
        notReact.emplace_back(&yes.GetObject());
        notReact.emplace_back(&no.GetObject());
    }
    if (look.closeButton) {
        auto& close = AddButton(panel.GetObject(), "Close", {right - 75, top - 75}, {0.45f, 0.5f, 0.6f, 1}, "X");
        // Only the button shrinks; its caption keeps the wider box, which does no harm because
        // labels take no pointer hits.
        eng::RectTransform::Of(close.GetObject()).SetSizeDelta({90, 90});
        popup.AddCloseButton(close);
        notReact.emplace_back(&close.GetObject());
    }
    if (look.animated) {
        // Both animations drive the same alpha group in opposite directions, so the popup's
        // contents and backdrop fade as one.
        auto& show = root.AddComponent<carrom::FadeAnimation>();
        show.SetCanvasGroup(&group);
        show.SetStartAlpha(0);
        show.SetFinishAlpha(1);
        show.SetDuration(look.fadeSeconds);
        auto& hide = root.AddComponent<carrom::FadeAnimation>();
        hide.SetCanvasGroup(&group);
        hide.SetStartAlpha(1);
        hide.SetFinishAlpha(0);
        hide.SetDuration(look.fadeSeconds);
        popup.SetShowAnimation(&show);
        popup.SetHideAnimation(&hide);
    }
    if (look.closeOnTapOutside) {
        // Sits on the root, whose backdrop fills the screen, and passes on taps that miss the
        // listed objects; the handler below turns them into a close.
        auto& click = root.AddComponent<carrom::ReactUIClick>(notReact);
        root.AddComponent<carrom::ReactCloseWindowHandler>(&popup, &click);
    }
    return root;
}

// Searches depth first and tests an object before its children, so the starting object can be the
// match itself. With repeated names, such as "Caption", the first one found is returned; with
// none, null.
inline eng::SceneObject* FindDeep(eng::SceneObject& object, const std::string& name) {
    if (object.Name() == name) return &object;
    for (const auto& child : object.Children())
        if (auto* found = FindDeep(*child, name)) return found;
    return nullptr;
}

// A tap on a popup's button by name, as the pointer router would deliver it.
inline void Click(carrom::PopupView<>& popup, const std::string& buttonName) {
    // The event goes straight to the button without a hit test, so it works even when something
    // covers the button. The named object must have a Button component.
    eng::SceneObject* object = FindDeep(popup.GetObject(), buttonName);
    if (!object) throw std::logic_error("no button " + buttonName);
    eng::PointerEventData data;
    object->GetComponent<eng::Button>()->OnPointerClick(data);
}

// One scene's popups without a whole scene context: a bus, a container, a canvas with the popup
// controller, templates registered by key, and the back key.
class PopupRig {
public:
    // With a scene name, the rig's objects stand in a scene of that name.
    explicit PopupRig(eng::EngineOptions options = {}, const std::string& sceneName = {}) : engine(std::move(options)) {
        // The scene is loaded before any object is made, because objects created later are meant
        // to stand in it. Its builder is empty, as the rig makes the objects itself.
        if (!sceneName.empty()) {
            engine.Scenes().Register(sceneName, [](eng::Scene&) {});
            engine.Scenes().LoadSceneImmediate(sceneName);
        }
        // The bus has to be bound before the controller is injected further down. AsSingle makes
        // the bus kept here the same one that injected popups receive, so messages posted by a
        // test reach them.
        container.Bind<carrom::IEventBus>().To<carrom::GlobalEventBus>().AsSingle();
        bus = container.Get<carrom::IEventBus>();
        canvas = &eng::SceneObject::Create("Canvas").AddComponent<eng::Canvas>();
        auto& popups = Element("Popups", canvas->GetObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
        controller = &popups.GetObject().AddComponent<carrom::PopupController>();
        // Binds the component that already exists, so the container returns it instead of creating
        // another. It then still needs its own injection.
        container.Bind<carrom::PopupController>().FromComponent(*controller);
        container.InjectComponent(*controller);
    }

    template <class TPopup>
    void Register(const std::string& key, PopupLook look = {}) {
        // The builder reads the look at the moment it builds, so registering a key again changes
        // later popups without replacing the template.
        looks[key] = look;
        if (!eng::AssetCatalog::Current().HasTemplate(key))
            eng::AssetCatalog::Current().RegisterTemplate(key,
                                                          [this, key](eng::SceneObject* parent) -> eng::SceneObject& {
                                                              // Counts builds for each key; a test reads it to
                                                              // tell a new popup from a cached one.
                                                              ++made[key];
                                                              return BuildPopup<TPopup>(parent, key, looks[key]);
                                                          });
        // Adds the entry under the same class name that the controller derives from the type,
        // which keeps the two from drifting apart.
        controller->AddPopup(carrom::PopupController::ClassName<TPopup>(), key);
    }

    // Release comes after the frame, so that frame sees the key held.
    void PressBack() {
        engine.Service<eng::InputState>().InjectKeyDown(eng::Key::Back);
        pump.Frame();
        engine.Service<eng::InputState>().InjectKeyUp(eng::Key::Back);
    }

    // Made on the first call and then kept, so a test that needs the back key must call this
    // before pressing it.
    std::shared_ptr<carrom::BackButtonListener> Listener() {
        if (!listener)
            listener = std::make_shared<carrom::BackButtonListener>(bus, container.Get<carrom::PopupController>());
        return listener;
    }

    // Matches subclasses as well: asked for QuestionPopup it may return a SpecialQuestionPopup if
    // that one was cached first.
    template <class TPopup>
    TPopup* Cached() const {
        for (const auto& popup : controller->PopupViewCache())
            if (auto* typed = dynamic_cast<TPopup*>(popup.Get())) return typed;
        return nullptr;
    }

    // Members are destroyed from last to first, so the listener goes before the container and the
    // engine goes last. The pump is built from the engine and must follow it.
    eng::Engine engine;
    eng::FramePump pump{engine};
    eng::Container container;
    std::shared_ptr<carrom::IEventBus> bus;
    // The canvas and the controller belong to their scene objects; these pointers only refer to
    // them.
    eng::Canvas* canvas = nullptr;
    carrom::PopupController* controller = nullptr;
    std::shared_ptr<carrom::BackButtonListener> listener;
    std::map<std::string, PopupLook> looks;
    std::map<std::string, int> made;
};

}  // namespace popuptest
