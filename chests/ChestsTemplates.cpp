/*
 * Builds in code the scene objects of the four home slots and the chest preview, and hands views
 * and controllers references to the parts they drive. The asset catalog receives the builders
 * under their keys, so a tree is made when its template is asked for, and the popup controller is
 * given the popups' keys. Small helpers make the chest pictures, countdowns and slot views that
 * the larger builders place at fixed coordinates. Both roots are off while their parts are wired;
 * the home slots then get their earlier active state back, while the preview is returned switched
 * off.
 */
#include "chests/ChestsTemplates.h"

#include <string>
#include <vector>

#include "chests/ChestPicture.h"
#include "chests/popup/ChestPopupTemplates.h"
#include "chests/preview/ChestPreviewPopup.h"
#include "chests/slots/ChestController.h"
#include "chests/slots/ChestTimerText.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/RectTransform.h"
#include "menus/look/MenuLook.h"

namespace carrom {
namespace {

using namespace menu_look;

// Spelled as the constants of ChestType. ChestPictures makes one tagged picture per entry, so a
// type left out here has no picture in the slots or the preview.
constexpr const char* ChestTypes[] = {"Bronze", "Silver", "Gold", "Pro", "Master", "Supreme"};

// Six types share three drawings, and a type unknown here gets the gold one, so there is always a
// path to load.
std::string ChestArtOf(const std::string& type) {
    if (type == "Silver") return "chests/chest_silver.svg";
    if (type == "Bronze") return "chests/chest_bronze.svg";
    // Gold and the kinds above it, which only the developer panel hands out.
    return "chests/chest_gold.svg";
}

// One picture per chest type, of which the view shows the one of its chest.
std::vector<eng::Ref<RewardTypeObject>> ChestPictures(eng::SceneObject& parent, eng::Vec2 position, eng::Vec2 size) {
    std::vector<eng::Ref<RewardTypeObject>> pictures;
    for (const char* type : ChestTypes) {
        auto& object = ChestPicture(parent, std::string("Chest") + type, ChestArtOf(type), position, size).GetObject();
        auto& typeObject = object.AddComponent<RewardTypeObject>();
        typeObject.SetRewardType(type);
        pictures.emplace_back(typeObject);
    }
    return pictures;
}

// A countdown with its text on `parent`.
TimerObject& Countdown(eng::SceneObject& parent, const std::string& name, float fontSize, eng::Color color,
                       eng::Vec2 position, eng::Vec2 size) {
    // The label, the timer and the text that follows it sit on one object, so switching that
    // object off hides and stops being shown as one piece. The label starts empty until the
    // timer's listener writes to it.
    auto& label = Label(parent, name, "", fontSize, color, position, size);
    auto& timer = label.GetObject().AddComponent<TimerObject>();
    auto& text = label.GetObject().AddComponent<ChestTimerText>();
    text.SetText(label);
    // The listener is added after it has its label, so it cannot be told the time with nowhere to
    // write it.
    timer.AddListener(text);
    return timer;
}

// Puts background, button, view and controller of one slot state on a single object. TView must
// offer SetButton, and TController SetPosition and SetView. The returned pointers are not owned by
// the caller: the components belong to the scene object.
template <class TView, class TController>
std::pair<TView*, TController*> SlotView(eng::SceneObject& slot, const std::string& name, int position) {
    // The four state views of a slot have the same place and size and cover one another; nothing
    // here hides any of them.
    auto& background = Panel(slot, name, MenuArt::Current().RaisedPanel(), {0, 0}, {230, 300});
    auto& object = background.GetObject();
    auto& button = object.AddComponent<eng::Button>();
    auto& view = object.AddComponent<TView>();
    view.SetButton(button);
    auto& controller = object.AddComponent<TController>();
    controller.SetPosition(position);
    controller.SetView(view);
    return {&view, &controller};
}

eng::SceneObject& BuildSlot(eng::SceneObject& parent, int position) {
    // The centres fall at -375, -125, 125 and 375. Slots 230 wide leave gaps of 20, and the outer
    // edges at 490 on either side stay inside the root's width of 1000.
    auto& slot =
        Centered(parent, "Slot" + std::to_string(position), {-375.0f + 250.0f * position, 0}, {230, 300}).GetObject();
    auto& holder = slot.AddComponent<ChestHolderController>();
    // Gathers the controller of each state view, so that the holder on the slot object gets them
    // as one list.
    std::vector<eng::Ref<ChestController>> controllers;

    auto [empty, emptyController] = SlotView<EmptySlotView, EmptySlotController>(slot, "Empty", position);
    ChestPicture(empty->GetObject(), "Frame", "chests/slot_empty.svg", {0, 0}, {200, 200});
    Label(empty->GetObject(), "Label", "Empty", 34, TextOnDarkSecondary, {0, -110}, {220, 50});
    controllers.emplace_back(emptyController);

    auto [locked, lockedController] = SlotView<LockedChestView, LockedChestController>(slot, "Locked", position);
    locked->SetChests(ChestPictures(locked->GetObject(), {0, 30}, {180, 180}));
    locked->SetLabel(Label(locked->GetObject(), "Label", "", 28, TextOnDark, {0, -102}, {220, 74}));
    controllers.emplace_back(lockedController);

    auto [ready, readyController] = SlotView<ReadyChestView, ReadyChestController>(slot, "Ready", position);
    ready->SetChests(ChestPictures(ready->GetObject(), {0, 30}, {180, 180}));
    Label(ready->GetObject(), "Label", "Open", 40, Rgb(0xf5c542), {0, -110}, {220, 60});
    controllers.emplace_back(readyController);

    auto [unlocking, unlockingController] =
        SlotView<UnlockingChestView, UnlockingChestController>(slot, "Unlocking", position);
    unlocking->SetChests(ChestPictures(unlocking->GetObject(), {0, 40}, {160, 160}));
    auto& timer = Countdown(unlocking->GetObject(), "Countdown", 34, TextOnDark, {0, -70}, {220, 50});
    auto& timerChest = timer.GetObject().AddComponent<TimerChestController>();
    // This timer now has two listeners: the text that Countdown added and the chest controller,
    // which the unlocking controller is also given below.
    timer.AddListener(timerChest);
    unlockingController->SetTimerChestController(timerChest);
    auto& adSign = ChestPicture(unlocking->GetObject(), "AdSign", "chests/ad_sign.svg", {80, 110}, {60, 60});
    unlocking->SetParts(adSign.GetObject(),
                        Label(unlocking->GetObject(), "Label", "", 28, TextOnDarkSecondary, {0, -115}, {220, 44}),
                        timer);
    controllers.emplace_back(unlockingController);

    holder.SetChestControllers(std::move(controllers));
    return slot;
}

eng::Button& ActionButton(eng::SceneObject& parent, const std::string& name, ButtonStyle style, eng::Vec2 position) {
    // The caption is left empty here; the callers pass its text component on to the button's view.
    return TextButton(parent, name, "", style, position, {620, 130});
}

eng::SceneObject& BuildPreviewPopup(eng::SceneObject* parent) {
    auto& root = eng::SceneObject::Create(ChestPreviewPopupKey, parent);
    // Switched off before any component is added, so no creation hook meets a popup whose parts
    // are not set yet.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    root.AddComponent<eng::Image>().SetColor(Backdrop);
    auto& popup = root.AddComponent<ChestPreviewPopup>();
    auto& panel = Panel(root, "Panel", MenuArt::Current().LightPanel(), {0, 0}, {900, 1240}).GetObject();
    // Collects references while the panel is built; they reach the popup in one SetParts call at
    // the end, so a part added here must be filled in before that.
    ChestPreviewPopup::Parts parts;

    parts.description = Label(panel, "Description", "", 52, TextOnLight, {0, 500}, {820, 150});
    parts.chests = ChestPictures(panel, {0, 240}, {340, 340});

    auto& corners = panel.AddComponent<CornerHolderView>();
    std::vector<eng::Ref<eng::SceneObject>> cornerMarks;
    for (int i = 0; i < 4; ++i) {
        // A track for each of the four slots under its mark, so that the lit one reads as "this slot of
        // four" rather than as a stray bar.
        const eng::Vec2 at{-330.0f + 220.0f * i, -600};
        Panel(panel, "Slot" + std::to_string(i), MenuArt::Current().Get("ui/segment.svg", 12), at, {120, 24})
            .SetColor(Rgb(0xc9b48a));
        // The mark repeats its track's position and size exactly, so a lit mark covers the track
        // and an unlit one leaves it visible. At -600 the strip reaches down to -612, just inside
        // the panel's lower edge at -620.
        cornerMarks.emplace_back(
            Panel(panel, "Corner" + std::to_string(i), MenuArt::Current().Button(ButtonStyle::Primary), at, {120, 24})
                .GetObject());
    }
    corners.SetCorners(std::move(cornerMarks));
    parts.cornerHolderView = corners;

    auto& rewards = Centered(panel, "Rewards", {0, 20}, {820, 90}).GetObject();
    // Makes one reward box. The icon spans -115 to -45 and the amount starts at -45, so a wider
    // icon would run into the number.
    auto element = [&](const char* name, const char* art, float x) {
        auto& box = Centered(rewards, name, {x, 0}, {260, 90}).GetObject();
        ChestPicture(box, "Icon", art, {-80, 0}, {70, 70});
        auto& reward = box.AddComponent<RewardElement>();
        reward.SetAmount(Label(box, "Amount", "", 40, TextOnLight, {40, 0}, {170, 80}));
        return eng::Ref<RewardElement>(reward);
    };
    auto& rewardsContainer = rewards.AddComponent<RewardsContainer>();
    // C++ does not fix the order in which these three calls run, which is harmless because each
    // box is placed by its own x. The order of the arguments does matter: coins, gems, pieces.
    rewardsContainer.SetElements(element("Coins", "currency/coins.svg", -270), element("Gems", "currency/gems.svg", 0),
                                 element("Pieces", "chests/card.svg", 270));
    parts.rewardContainer = rewardsContainer;

    auto& cards = Centered(panel, "GuaranteedCards", {0, -90}, {820, 120}).GetObject();
    std::vector<CardsContainer::Card> cardParts;
    for (int i = 0; i < 2; ++i) {
        // Subtracting 0.5 puts the two cards half a spacing left and right of the centre. A third
        // card would need another offset to keep the row centred.
        auto& holder = Panel(cards, "Card" + std::to_string(i), MenuArt::Current().RaisedPanel(),
                             {(float(i) - 0.5f) * CardsContainer::CardSpacing, 0}, {360, 110})
                           .GetObject();
        cardParts.push_back({holder, Label(holder, "Rarity", "", 36, TextOnDark, {-50, 0}, {240, 90}),
                             Label(holder, "Amount", "", 40, Rgb(0xf5c542), {120, 0}, {110, 90})});
    }
    auto& cardsContainer = cards.AddComponent<CardsContainer>();
    cardsContainer.SetCards(std::move(cardParts));
    parts.cardsContainer = cardsContainer;

    // The actions, stacked where only the ones the state allows show.
    auto& actions = Centered(panel, "Actions", {0, -400}, {820, 300}).GetObject();
    // The first four entries share the spot at 70, so no two of them can show together without
    // overlapping. The open-now button lies at -80, and with heights of 130 that leaves a gap of
    // 20 between the rows.
    std::vector<eng::Ref<ChestButtonController>> buttons;
    {
        auto& button = ActionButton(actions, "LockedButton", ButtonStyle::Primary, {0, 70});
        auto& view = button.GetObject().AddComponent<LockedButtonView>();
        view.SetButton(button);
        // The child must be named "Caption" and carry a Text, because the result is used at once.
        // The unlock and open-now buttons rely on the same name.
        auto* caption = button.GetObject().FindChild("Caption")->GetComponent<eng::Text>();
        caption->SetFontSize(36);
        view.SetParts(
            caption, ChestPicture(button.GetObject(), "AdSign", "chests/ad_sign.svg", {-270, 0}, {70, 70}).GetObject());
        auto& controller = button.GetObject().AddComponent<LockedButtonController>();
        controller.SetView(view);
        buttons.emplace_back(controller);
    }
    {
        auto& button = ActionButton(actions, "UnlockButton", ButtonStyle::Primary, {0, 70});
        auto& view = button.GetObject().AddComponent<UnlockButtonView>();
        view.SetButton(button);
        view.SetParts(
            button.GetObject().FindChild("Caption")->GetComponent<eng::Text>(),
            ChestPicture(button.GetObject(), "AdSign", "chests/ad_sign.svg", {-270, 0}, {70, 70}).GetObject());
        auto& controller = button.GetObject().AddComponent<UnlockButtonController>();
        controller.SetView(view);
        buttons.emplace_back(controller);
    }
    {
        // A plain panel with a countdown rather than a button, so there is nothing to press; the
        // controller is given the timer directly instead of a view.
        auto& box = Panel(actions, "UnlockingButton", MenuArt::Current().DarkPanel(), {0, 70}, {620, 130}).GetObject();
        auto& timer = Countdown(box, "Countdown", 48, TextOnDark, {0, 0}, {600, 120});
        auto& controller = box.AddComponent<UnlockingButtonController>();
        controller.SetTimerObject(timer);
        buttons.emplace_back(controller);
    }
    {
        auto& box = Panel(actions, "BlockedButton", MenuArt::Current().DarkPanel(), {0, 70}, {620, 130}).GetObject();
        Label(box, "Caption", "Another chest is unlocking", 34, TextOnDarkSecondary, {0, 0}, {600, 120});
        // The text is fixed, so this controller needs no parts.
        buttons.emplace_back(box.AddComponent<BlockedButtonController>());
    }
    {
        auto& button = ActionButton(actions, "OpenNowButton", ButtonStyle::Secondary, {0, -80});
        auto& view = button.GetObject().AddComponent<OpenNowButtonView>();
        view.SetButton(button);
        view.SetPrice(button.GetObject().FindChild("Caption")->GetComponent<eng::Text>());
        ChestPicture(button.GetObject(), "Gem", "currency/gems.svg", {-90, 0}, {70, 70});
        auto& controller = button.GetObject().AddComponent<OpenNowButtonController>();
        controller.SetView(view);
        buttons.emplace_back(controller);
    }
    auto& buttonsContainer = actions.AddComponent<ButtonsContainer>();
    buttonsContainer.SetChestButtons(std::move(buttons));
    parts.buttonsContainer = buttonsContainer;

    auto& unlocking =
        Panel(panel, "UnlockingContainer", MenuArt::Current().DarkPanel(), {0, 420 - 560}, {0, 0}).GetObject();
    // These two calls set the final geometry over the values given at creation. A height of 90
    // around -205 spans -160 to -250, which leaves 15 units to the cards above and to the actions
    // below.
    eng::RectTransform::Of(unlocking).SetSizeDelta({360, 90});
    // Between the guaranteed cards (down to -145) and the actions (from -265), clear of both.
    eng::RectTransform::Of(unlocking).SetAnchoredPosition({0, -205});
    auto& unlockingContainer = unlocking.AddComponent<UnlockingContainer>();
    unlockingContainer.SetTimerObject(Countdown(unlocking, "Countdown", 44, TextOnDark, {0, 0}, {340, 80}));
    parts.unlockingContainer = unlockingContainer;

    auto& close = CloseButton(panel, {400, 580});
    popup.AddCloseButton(close);
    // Comes last because it moves the collected references out: a part assigned after this line
    // would not reach the popup.
    popup.SetParts(std::move(parts));
    return root;
}

}  // namespace

eng::SceneObject& BuildHomeChests(eng::SceneObject& parent) {
    auto& root = Centered(parent, HomeChestsKey, {0, 0}, {1000, 320}).GetObject();
    // Built switched off, so that every part is wired before its creation hook runs.
    bool active = root.ActiveSelf();
    root.SetActive(false);
    auto& container = root.AddComponent<HomeChestsContainer>();
    std::vector<eng::Ref<ChestHolderController>> holders;
    // BuildSlot puts the holder controller on the object it returns, so the lookup finds it there.
    // The index is both the slot's place in this list and the position its controllers get, so the
    // two must keep the same order.
    for (int i = 0; i < 4; ++i) holders.emplace_back(BuildSlot(root, i).GetComponent<ChestHolderController>());
    container.SetChestHolders(std::move(holders));
    // Puts back the state the root had before wiring, so one that was already off stays off.
    root.SetActive(active);
    return root;
}

void RegisterChestsTemplates() {
    // Registers the chest-opening popup's templates, which are built elsewhere; only the preview
    // and the home slots are added below.
    RegisterChestPopupTemplates();
    auto& catalog = eng::AssetCatalog::Current();
    catalog.RegisterTemplate(ChestPreviewPopupKey,
                             [](eng::SceneObject* parent) -> eng::SceneObject& { return BuildPreviewPopup(parent); });
    catalog.RegisterTemplate(HomeChestsKey, [](eng::SceneObject* parent) -> eng::SceneObject& {
        // The builder needs a parent to centre the slots on, so a request without one gets a new
        // holder object. The returned object is the slots' root in both cases, not the holder.
        if (parent) return BuildHomeChests(*parent);
        auto& holder = eng::SceneObject::Create("HomeChestsHolder");
        return BuildHomeChests(holder);
    });
}

void AddChestPopups(PopupController& popupController) {
    popupController.AddPopup("ChestPopup", ChestPopupKey);
    // Uses the same key constant as the template registration, so a renamed key changes in both
    // places together.
    popupController.AddPopup("ChestPreviewPopup", ChestPreviewPopupKey);
}

}  // namespace carrom
