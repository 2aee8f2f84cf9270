/*
 * Builds the match's interface under the canvas and returns a MatchScreen that points at the parts
 * the match drives. Two bands come first; side panels, scores, bubbles and round buttons go inside
 * them, while messages, chat, options and popups hang on the canvas. Creation order matters:
 * backings must precede what stands on them, popups come last, and a controller is wired only once
 * its views and buttons exist. Dress accepts a null sprite, so a panel without its picture still
 * gets its colour.
 */
#include "match/scene/MatchScreenBuilder.h"

#include <tuple>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTrack.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/render/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/animations/BoolAnimator.h"
#include "framework/ui/PopupController.h"
#include "match/chat/ChatBubble.h"
#include "match/chat/ChatBubbleController.h"
#include "match/chat/ChatButton.h"
#include "match/chat/ChatConfig.h"
#include "match/chat/ChatView.h"
#include "match/chat/ChatViewController.h"
#include "match/chat/HintBubbleController.h"
#include "match/ui/AdBannerPanelAnimator.h"
#include "match/ui/ClassicScoreView.h"
#include "match/ui/FreestyleScoreView.h"
#include "match/ui/GameMessagePopup.h"
#include "match/ui/MatchPalette.h"
#include "match/ui/OptionController.h"
#include "match/ui/OptionView.h"
#include "match/ui/PlayerView.h"
#include "match/ui/StartGameMessage.h"
#include "match/ui/TurnSecondsView.h"
#include "match/ui/ViewLayout.h"
#include "menus/avatar/AvatarView.h"
#include "menus/look/MenuLook.h"
#include "menus/timers/TimerListeners.h"

namespace carrom {
namespace {

using namespace view_layout;

// A null sprite leaves the image's own sprite and type as they are and changes only the colour.
// Slicing is set only together with a sprite, so passing sliced without one has no effect.
void Dress(eng::Image& image, const std::shared_ptr<eng::Sprite>& sprite, eng::Color color, bool sliced) {
    if (sprite) {
        image.SetSprite(sprite);
        if (sliced) image.SetType(eng::ImageType::Sliced);
    }
    image.SetColor(color);
}

eng::Image& Picture(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                    const std::shared_ptr<eng::Sprite>& sprite, eng::Color color = palette::TextOnDark) {
    auto& image = CenteredChild(parent, name, position, size).GetObject().AddComponent<eng::Image>();
    Dress(image, sprite, color, false);
    image.SetPreserveAspect(true);
    // The picture takes no pointer hits, so one laid over a button, such as the icon of
    // RoundButton, does not take the press from it.
    image.SetRaycastTarget(false);
    return image;
}

// Searches depth first and returns the first match: a child is tested before its own descendants,
// and its whole subtree before the next sibling. The starting object itself is not tested. With
// two descendants of the same name, the earlier branch wins, even if its match lies deeper.
eng::SceneObject* FindChild(eng::SceneObject& object, const std::string& name) {
    for (const auto& child : object.Children()) {
        if (child->Name() == name) return child.get();
        if (eng::SceneObject* found = FindChild(*child, name)) return found;
    }
    return nullptr;
}

// A message's own panel, opaque so that the pieces under it never show through its text.
void DressPanel(eng::SceneObject& message, const MatchScreenArt& art, eng::Color color) {
    if (eng::SceneObject* panel = FindChild(message, "Panel"))
        if (auto* image = panel->GetComponent<eng::Image>()) Dress(*image, art.panel, color, true);
    // The band gets no sprite on purpose: Dress then only recolours it, to the same colour as the
    // panel.
    if (eng::SceneObject* band = FindChild(message, "Band"))
        if (auto* image = band->GetComponent<eng::Image>()) Dress(*image, nullptr, color, false);
}

// A raised rounded panel behind a group of parts, drawn first so that they stand on it.
void Backing(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
             const MatchScreenArt& art) {
    auto& image = CenteredChild(parent, name, position, size).GetObject().AddComponent<eng::Image>();
    Dress(image, art.panel, palette::Panel, true);
    image.SetRaycastTarget(false);
}

eng::Button& RoundButton(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, float size,
                         const std::shared_ptr<eng::Sprite>& icon, const MatchScreenArt& art) {
    auto& object = CenteredChild(parent, name, position, {size, size}).GetObject();
    Dress(object.AddComponent<eng::Image>(), art.button, palette::Secondary, true);
    auto& button = object.AddComponent<eng::Button>();
    // The icon takes 60 percent of the button's side, so a button of 100 carries an icon of 60 in
    // its middle.
    Picture(object, "Icon", {0, 0}, {size * 0.6f, size * 0.6f}, icon);
    return button;
}

// A side's avatar card (picture, frame, name and level from the sprite catalogue) in its turn ring: a
// bright frame round the avatar whose top comes down as the turn's time runs out, red in the last
// seconds, when the seconds left also show on a badge over the avatar. The name stands on its plate
// beside the card.
PlayerView& SidePanel(eng::SceneObject& band, const std::string& name, const MatchScreenLayout& layout,
                      const MatchScreenArt& art, MatchScreen& screen) {
    PlayerView& view = PlayerView::Build(band, name, {layout.avatarX, 0});
    eng::SceneObject& root = view.GetObject();
    auto& card = root.AddComponent<AvatarView>();
    if (eng::Image* ring = view.TimerImage()) {
        Dress(*ring, art.timerRing, palette::Primary, true);
        auto& rect = eng::RectTransform::Of(ring->GetObject());
        const eng::Vec2 size = rect.SizeDelta();
        const eng::Vec2 centre = rect.AnchoredPosition();
        // With the pivot at the bottom edge, a change of height moves only the top. The anchored
        // position refers to the pivot, so it must come down by half the height to keep the ring
        // in place: a ring 200 high centred on 0 gets its pivot at -100 and still reaches from
        // -100 to 100. At height 100 it reaches from -100 to 0. Size and centre are read before
        // the pivot changes.
        rect.SetPivot({0.5f, 0});
        rect.SetAnchoredPosition({centre.x, centre.y - size.y / 2});
        auto& timer = ring->GetObject().AddComponent<TimerImage>();
        timer.SetImage(ring);
        timer.SetHeightRange({0, size.y});
        timer.SetAlpha(1);
        view.SetTurnTimer(&timer);
        // Only a side that has a ring adds an entry here, while turnSeconds gets one from every
        // call. Build makes the human side first, so its entries come before the opponent's.
        screen.turnTimers.push_back(&timer);
    }
    if (ImageGreyScale* grey = view.AvatarGreyScale())
        if (auto* avatar = grey->GetObject().GetComponent<eng::Image>()) card.SetAvatarImage(avatar);
    // The frame is 8 units wider than the avatar on each side.
    const float frame = PlayerView::AvatarSize + 16;
    card.SetFrameImage(&Picture(root, "Frame", {0, 0}, {frame, frame}, nullptr));
    if (eng::Text* level = view.LevelText()) {
        // The level sits on a small coin-coloured badge on the frame's corner.
        const float corner = frame * 0.42f;
        auto& badge =
            CenteredChild(root, "LevelBadge", {corner, corner}, {44, 44}).GetObject().AddComponent<eng::Image>();
        Dress(badge, art.button, palette::Coins, true);
        badge.SetRaycastTarget(false);
        // The view's own label is moved onto the badge rather than copied, so the view and the
        // card go on writing to the same text. Its position is then reset, because the old one was
        // meant for the former parent.
        level->GetTransform().SetParent(&badge.GetTransform(), false);
        eng::RectTransform::Of(level->GetObject()).SetAnchoredPosition({0, 0});
        level->SetColor(palette::TextOnLight);
        card.SetLevelText(level);
    }
    if (eng::Text* label = view.NameText()) {
        // The layout gives the plate's place within the band, but the plate is a child of the
        // root, which already stands at avatarX. With avatarX at -400 and the plate at -150, the
        // offset is 250. The root's y is 0, so y needs no such correction.
        const eng::Vec2 beside{layout.namePlate.x - layout.avatarX, layout.namePlate.y};
        auto& plate = CenteredChild(root, "NamePlate", beside, layout.namePlateSize)
                          .GetObject()
                          .AddComponent<eng::Image>();
        Dress(plate, art.panel, palette::Panel, true);
        plate.SetRaycastTarget(false);
        label->GetTransform().SetParent(&plate.GetTransform(), false);
        auto& rect = eng::RectTransform::Of(label->GetObject());
        rect.SetAnchoredPosition({0, 0});
        // Leaves 8 units free at the left and right of the name and 4 above and below. Wrapping is
        // off, so a long name stays on one line.
        rect.SetSizeDelta({layout.namePlateSize.x - 16, layout.namePlateSize.y - 8});
        label->SetFontSize(30);
        label->SetWrapping(false);
        card.SetNameText(label);
    }
    // The last seconds, over the avatar.
    auto& secondsBadge = CenteredChild(root, "SecondsBadge", {0, 0}, {84, 84}).GetObject();
    Dress(secondsBadge.AddComponent<eng::Image>(), art.button, palette::Danger, true);
    secondsBadge.GetComponent<eng::Image>()->SetRaycastTarget(false);
    auto& seconds = CenteredLabel(secondsBadge, "Seconds", {0, 0}, {84, 76}, 58);
    // The badge starts hidden; the seconds view receives it below together with the label and the
    // ring's two colours.
    secondsBadge.SetActive(false);
    auto& secondsView = root.AddComponent<TurnSecondsView>();
    secondsView.SetLabelText(&seconds);
    secondsView.SetBadge(&secondsBadge);
    secondsView.SetRing(view.TimerImage(), palette::Primary, palette::Danger);
    screen.turnSeconds.push_back(&secondsView);
    view.SetAvatarView(&card);
    return view;
}

// A band of the screen, `size` large, whose centre stands `fromEdge` units from the top or bottom edge.
eng::SceneObject& Band(eng::SceneObject& canvas, const std::string& name, eng::Vec2 size, bool top, float fromEdge) {
    auto& band = eng::SceneObject::Create(name, &canvas);
    auto& rect = eng::RectTransform::Of(band);
    // Both anchors sit on the same point of the edge, so the band keeps its fixed size whatever
    // the canvas height, and its distance is counted from that edge. Positive y points up, hence
    // the minus for the top: 150 from the top edge is y = -150, 150 from the bottom is y = 150.
    const eng::Vec2 anchor{0.5f, top ? 1.0f : 0.0f};
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, top ? -fromEdge : fromEdge});
    return band;
}

// Hidden: shrunk to nothing; Visible: full size. The bubble pops between them.
std::shared_ptr<eng::AnimatorController> BubbleAnimatorController() {
    // Built once, at the first bubble, and shared by all of them. Each bubble has its own Animator
    // on this one definition, so a change to a state or transition here affects every bubble. Both
    // clips hold a single key at time 0, and the movement comes from the transitions' 0.15
    // durations.
    static std::shared_ptr<eng::AnimatorController> controller = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        c->AddBool("Visible");
        auto hidden = std::make_shared<eng::AnimationClip>("BubbleHidden");
        hidden->Add(eng::AnimationTrack::LocalScale({{0, 0}}));
        auto visible = std::make_shared<eng::AnimationClip>("BubbleVisible");
        visible->Add(eng::AnimationTrack::LocalScale({{0, 1}}));
        c->AddState("Hidden").SetClip(hidden);
        c->AddState("Visible").SetClip(visible);
        c->AddTransition("Hidden", "Visible").When("Visible", true).SetDuration(0.15f);
        c->AddTransition("Visible", "Hidden").When("Visible", false).SetDuration(0.15f);
        return c;
    }();
    return controller;
}

ChatBubble& Bubble(eng::SceneObject& parent, const std::string& name, PlayerType side, eng::Vec2 position,
                   eng::Vec2 size, const MatchScreenArt& art) {
    auto& object = CenteredChild(parent, name, position, size).GetObject();
    // Starts at the scale of the Hidden state, so the bubble does not stand at full size before
    // its animator first acts.
    object.GetTransform().SetLocalScale({0, 0, 1});
    auto& background = object.AddComponent<eng::Image>();
    Dress(background, art.bubble, palette::LightPanel, true);
    background.SetRaycastTarget(false);
    auto& engineAnimator = object.AddComponent<eng::Animator>(BubbleAnimatorController());
    auto& animator = object.AddComponent<BoolAnimator>();
    animator.SetAnimator(&engineAnimator);
    // The emoji is a square 24 smaller than the bubble's height, which leaves 12 above and below:
    // a bubble 120 high holds a picture of 96.
    auto& image = Picture(object, "Emoji", {0, 0}, {size.y - 24, size.y - 24}, nullptr);
    auto& text = CenteredLabel(object, "Text", {0, 0}, {size.x - 36, size.y - 16}, 32);
    text.SetColor(palette::TextOnLight);
    // Picture and text lie on the same spot, so both start switched off and a bubble shows neither
    // until one is chosen.
    image.GetObject().SetActive(false);
    text.GetObject().SetActive(false);
    auto& bubble = object.AddComponent<ChatBubble>();
    bubble.SetPlayerType(side);
    bubble.SetImage(&image);
    bubble.SetTextMesh(&text);
    bubble.SetAnimator(&animator);
    return bubble;
}

// The chat panel: a row of emoji and a column of lines, over the human side's band.
ChatView& ChatPanel(eng::SceneObject& parent, const MatchScreenArt& art) {
    auto& root = eng::SceneObject::Create("ChatView", &parent);
    // Switched off before its components are added, and still off when this function returns, so a
    // new match does not open with the chat over it.
    root.SetActive(false);
    eng::RectTransform::Of(root).Stretch();
    root.AddComponent<eng::Image>().SetColor(palette::Backdrop);
    auto& group = root.AddComponent<eng::AlphaGroup>();
    auto& view = root.AddComponent<ChatView>();

    auto& panel = CenteredChild(root, "Panel", {0, -360}, {960, 760}).GetObject();
    Dress(panel.AddComponent<eng::Image>(), art.panel, palette::Panel, true);
    auto& emoji = CenteredChild(panel, "Emoji", {0, 250}, {900, 200}).GetObject();
    auto& grid = emoji.AddComponent<eng::GridLayout>();
    grid.SetCellSize({130, 130});
    grid.SetSpacing({14, 14});
    // Six cells of 130 with five gaps of 14 take 850 of the 900 units. A seventh emoji would begin
    // a second row, and two rows need 274 where the container is 200 high.
    grid.SetConstraint(eng::GridLayout::Constraint::FixedColumnCount, 6);
    // The five lines (five rows of 88 with their spacing) stand between the emoji and the panel's foot.
    auto& lines = CenteredChild(panel, "Lines", {0, -100}, {880, 480}).GetObject();
    auto& column = lines.AddComponent<eng::VerticalLayout>();
    column.SetSpacing(12);
    view.SetEmojiContainer(&emoji);
    view.SetTextContainer(&lines);
    // On the panel's corner, as the popups' crosses stand, clear of the last emoji.
    auto& close = CenteredChild(panel, "Close", {470, 370}, {96, 96}).GetObject();
    close.AddComponent<eng::Image>().SetSprite(menu_look::MenuArt::Current().Close());
    view.AddCloseButton(close.AddComponent<eng::Button>());
    AddFades(root, group, 0.2f, view);
    return view;
}

}  // namespace

MatchScreen MatchScreenBuilder::Build(eng::SceneObject& canvas, const MatchScreenArt& art,
                                      std::shared_ptr<ChatConfig> chat, const MatchScreenLayout& layout) {
    MatchScreen screen;

    // The bands above and below the board; the lower one makes room for a banner when one shows.
    auto& top = Band(canvas, "OpponentPanel", layout.bandSize, true, layout.opponentBandFromTop);
    auto& bottom = Band(canvas, "PlayerPanel", layout.bandSize, false, layout.playerBandFromBottom);
    screen.opponentBand = &top;
    screen.playerBand = &bottom;
    // The backings are the first children of their bands, before the side panels and scores that
    // must be drawn over them.
    Backing(top, "ScoreBacking", layout.score, layout.scoreBackingSize, art);
    Backing(bottom, "ScoreBacking", layout.score, layout.scoreBackingSize, art);

    // The human side goes first, which fixes the order of the lists that SidePanel appends to.
    // Code that reads turnSeconds by index finds the human side at 0 and the opponent at 1.
    screen.playerView = &SidePanel(bottom, "PlayerView", layout, art, screen);
    screen.opponentView = &SidePanel(top, "OpponentView", layout, art, screen);
    // Both kinds of score are built on the same spot of each band, so the two of one side would
    // overlap if shown together.
    screen.opponentScore = &ClassicScoreView::Build(top, "OpponentScore", layout.score);
    screen.playerScore = &ClassicScoreView::Build(bottom, "PlayerScore", layout.score);
    screen.opponentPoints = &FreestyleScoreView::Build(top, "OpponentPoints", layout.score);
    screen.playerPoints = &FreestyleScoreView::Build(bottom, "PlayerPoints", layout.score);
    for (ScoreView* score :
         std::vector<ScoreView*>{screen.opponentScore, screen.playerScore, screen.opponentPoints, screen.playerPoints})
        if (eng::Image* queen = score->QueenIcon()) {
            queen->SetSprite(art.queen);
            queen->SetColor(palette::TextOnDark);
            queen->SetPreserveAspect(true);
        }

    // Hints and chat share each side's place in its band, and move with it: a hint of a side takes that
    // side's chat away and back.
    auto& bubbles = eng::SceneObject::Create("Bubbles", &canvas);
    eng::RectTransform::Of(bubbles).Stretch();
    auto& hintObject = eng::SceneObject::Create("HintBubbleController", &bubbles);
    auto& chatObject = eng::SceneObject::Create("ChatBubbleController", &bubbles);
    screen.hints = &hintObject.AddComponent<HintBubbleController>();
    screen.chatBubbles = &chatObject.AddComponent<ChatBubbleController>();
    // The same config goes to the bubbles here and to the chat panel's controller further down, so
    // both work from one set of emoji and lines.
    screen.chatBubbles->SetChatConfig(chat);
    for (auto [side, band, suffix] :
         {std::tuple{PlayerType::Opponent, &top, "Opponent"}, std::tuple{PlayerType::Player, &bottom, "Player"}}) {
        screen.hints->AddBubble(
            Bubble(*band, std::string("HintBubble") + suffix, side, layout.bubble, layout.bubbleSize, art));
        screen.chatBubbles->AddBubble(
            Bubble(*band, std::string("ChatBubble") + suffix, side, layout.bubble, layout.bubbleSize, art));
    }

    // The messages over the board, each on its own panel.
    auto& messages = eng::SceneObject::Create("Messages", &canvas);
    eng::RectTransform::Of(messages).Stretch();
    screen.startMessage = &StartGameMessage::Build(messages, "StartMessage");
    screen.foulMessage = &GameMessagePopup::Build(messages, "FoulMessage");
    screen.winMessage = &GameMessagePopup::Build(messages, "WinMessage");
    DressPanel(screen.startMessage->GetObject(), art, palette::Panel);
    // Only the two popups get line colours; the start message has its panel dressed and nothing
    // more.
    for (GameMessagePopup* popup : {screen.foulMessage, screen.winMessage}) {
        popup->SetDefaultLineColor(palette::Coins);
        popup->SetAlertLineColor(palette::Danger);
        DressPanel(popup->GetObject(), art, palette::Panel);
    }

    // The round buttons: options at the top corner, chat beside the human side.
    screen.optionsButton =
        &RoundButton(top, "OptionsButton", layout.optionsButton, layout.roundButtonSize, art.optionsIcon, art);
    screen.chatButton =
        &RoundButton(bottom, "ChatButton", layout.chatButton, layout.roundButtonSize, art.chatIcon, art);

    auto& chatView = ChatPanel(canvas, art);
    auto& chatControllerObject = eng::SceneObject::Create("ChatViewController", &canvas);
    // The controller's object stays switched off until its view, button, config, bubbles and
    // templates are all set. A new setter call belongs before the SetActive(true) below, so that
    // the controller is not active while half wired.
    chatControllerObject.SetActive(false);
    auto& chatController = chatControllerObject.AddComponent<ChatViewController>();
    chatController.SetView(&chatView);
    chatController.SetOpenButton(screen.chatButton);
    chatController.SetChatConfig(chat);
    chatController.SetChatBubbleController(screen.chatBubbles);
    // Captures the button sprite alone, by value. The art parameter is a reference, and the
    // template can be called after Build has returned, when that reference may no longer be valid.
    chatController.SetEmojiButtonTemplate([button = art.button](eng::SceneObject& parent) -> ChatButton& {
        auto& object = eng::SceneObject::Create("EmojiButton", &parent);
        // The same 130 as the grid's cell in ChatPanel; change the two together.
        eng::RectTransform::Of(object).SetSizeDelta({130, 130});
        Dress(object.AddComponent<eng::Image>(), button, palette::PanelRaised, true);
        object.AddComponent<eng::Button>();
        auto& image = Picture(object, "Emoji", {0, 0}, {100, 100}, nullptr);
        auto& chatButton = object.AddComponent<ChatButton>();
        chatButton.SetImage(&image);
        return chatButton;
    });
    chatController.SetTextButtonTemplate([button = art.button](eng::SceneObject& parent) -> ChatButton& {
        auto& object = eng::SceneObject::Create("TextButton", &parent);
        // As wide as the container of the lines in ChatPanel, with the text 20 units in from each
        // side.
        eng::RectTransform::Of(object).SetSizeDelta({880, 90});
        Dress(object.AddComponent<eng::Image>(), button, palette::PanelRaised, true);
        object.AddComponent<eng::Button>();
        auto& text = CenteredLabel(object, "Text", {0, 0}, {840, 80}, 38);
        auto& chatButton = object.AddComponent<ChatButton>();
        chatButton.SetTextMesh(&text);
        return chatButton;
    });
    chatControllerObject.SetActive(true);
    screen.chat = &chatController;

    auto& optionView = OptionView::Build(canvas, "OptionView");
    // The menu in the game's popup look: the light panel, its two buttons and the round close button.
    auto& look = menu_look::MenuArt::Current();
    const std::vector<std::tuple<const char*, std::shared_ptr<eng::Sprite>, bool>> optionParts{
        {"Panel", look.LightPanel(), true},
        {"Settings", look.Button(menu_look::ButtonStyle::Secondary), true},
        {"Exit", look.Button(menu_look::ButtonStyle::Danger), true},
        {"Close", look.Close(), false}};
    // Parts are found by name in the finished view, and a name that is not there is skipped
    // without a message. Renaming a part in the option view therefore loses its look here unless
    // this table follows.
    for (const auto& [part, sprite, sliced] : optionParts)
        if (eng::SceneObject* object = FindChild(optionView.GetObject(), part))
            if (auto* image = object->GetComponent<eng::Image>()) Dress(*image, sprite, palette::TextOnDark, sliced);
    // The caption is searched for under the close button, not from the view's root, so that the
    // captions of other parts stay visible.
    if (eng::SceneObject* close = FindChild(optionView.GetObject(), "Close"))
        if (eng::SceneObject* caption = FindChild(*close, "Caption")) caption->SetActive(false);
    auto& optionObject = eng::SceneObject::Create("OptionController", &canvas);
    // Wired while switched off, as the chat controller is, and switched on once its view and
    // button are set.
    optionObject.SetActive(false);
    screen.options = &optionObject.AddComponent<OptionController>();
    screen.options->SetView(&optionView);
    screen.options->SetOpenButton(screen.optionsButton);
    optionObject.SetActive(true);

    auto& bannerObject = eng::SceneObject::Create("AdBannerPanel", &canvas);
    bannerObject.SetActive(false);
    screen.banner = &bannerObject.AddComponent<AdBannerPanelAnimator>();
    // The animator gets the human side's whole band, so the avatar, score, bubbles and chat button
    // move as one. The second offset is exactly where Band placed it, so the band returns to its
    // starting place; a change to that placement must be made in both.
    screen.banner->SetPanel(&eng::RectTransform::Of(bottom));
    screen.banner->SetOffsets({0, layout.playerBandOverBanner}, {0, layout.playerBandFromBottom});
    bannerObject.SetActive(true);

    // Last, so that its popups cover everything else.
    auto& popups = eng::SceneObject::Create("Popups", &canvas);
    eng::RectTransform::Of(popups).Stretch();
    screen.popups = &popups.AddComponent<PopupController>();
    // The result points at objects that hang under the canvas, so it is of use only as long as
    // they exist.
    return screen;
}

}  // namespace carrom
