/*
 * Builds the shared pictures and widgets of the season's screens and popups. Sprites are fetched
 * from the current MenuArt by file name on each call, so nothing is stored here. Bar, Picture and
 * the two lists assemble scene objects under the caller's parent and return a reference to the
 * part the caller goes on to configure. The two countdowns share one template and differ only in
 * the view that writes the time.
 */
#include "season/ui/SeasonLook.h"

#include <cctype>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/VerticalLayout.h"
#include "menus/look/MenuLook.h"
#include "season/battlepass/ui/BattlePassTimerTextView.h"
#include "season/missions/ui/TimerTextAdaptiveView.h"

namespace carrom::season_look {

using menu_look::MenuArt;

std::shared_ptr<eng::Sprite> PuckSign() {
    return MenuArt::Current().Get("season/sign-puck.svg", 0, 128);
}
std::shared_ptr<eng::Sprite> LuckyShot() {
    return MenuArt::Current().Get("season/lucky-shot.svg", 0, 192);
}
std::shared_ptr<eng::Sprite> ListSign() {
    return MenuArt::Current().Get("season/sign-list.svg", 0, 128);
}
std::shared_ptr<eng::Sprite> CompleteMark() {
    return MenuArt::Current().Get("season/mark-complete.svg", 0, 128);
}
std::shared_ptr<eng::Sprite> Chest() {
    return MenuArt::Current().Get("season/chest.svg", 0, 192);
}

std::shared_ptr<eng::Sprite> SeasonIcon() {
    return MenuArt::Current().Get("season/season-icon.svg", 0, 192);
}
std::shared_ptr<eng::Sprite> MissionPoint() {
    return MenuArt::Current().Get("season/mission-point.svg", 0, 128);
}

std::shared_ptr<eng::Sprite> PremiumBackground(const std::string& type) {
    std::string file;
    // "Coins" becomes "season/premium-coins.svg". The cast to unsigned char is needed because
    // std::tolower is undefined for negative values other than EOF, which a plain char can hold.
    for (char c : type) file += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return MenuArt::Current().Get("season/premium-" + file + ".svg", 24);
}

std::shared_ptr<eng::Sprite> ChestOf(const std::string& type) {
    // The match is exact, case included: "gold" in lower case falls through to bronze.
    const char* kind = type == "Gold" ? "gold" : type == "Silver" ? "silver" : "bronze";
    return MenuArt::Current().Get(std::string("chests/chest_") + kind + ".svg", 0, 192);
}

eng::Slider& Bar(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size) {
    auto& track = menu_look::Panel(parent, name, MenuArt::Current().Get("season/bar-back.svg", 16), position, size);
    // Stretched over the track with a size of -8, the area is 8 smaller each way: a 500 by 44
    // track leaves 492 by 36 for the fill.
    auto& area = menu_look::Element(track.GetObject(), "FillArea", {0, 0}, {1, 1}, {0, 0}, {-8, -8}).GetObject();
    // Both anchors lie on the left edge, so the fill starts with no width and takes its extent
    // from the slider it is handed to below.
    auto& fill = menu_look::Element(area, "Fill", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    auto& fillImage = fill.GetObject().AddComponent<eng::Image>();
    fillImage.SetSprite(MenuArt::Current().Get("season/bar-fill.svg", 16));
    fillImage.SetType(eng::ImageType::Sliced);
    auto& slider = track.GetObject().AddComponent<eng::Slider>();
    slider.SetFillRect(&fill);
    // The bar only shows progress; the player must not be able to drag it.
    slider.SetInteractable(false);
    return slider;
}

// The sprite may be null when the picture is only known later, as the avatar and chest rewards do.
eng::SceneObject& Picture(eng::SceneObject& parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                          eng::Vec2 position, eng::Vec2 size) {
    auto& object = menu_look::Centered(parent, name, position, size).GetObject();
    auto& image = object.AddComponent<eng::Image>();
    image.SetSprite(std::move(sprite));
    image.SetPreserveAspect(true);
    return object;
}

eng::ScrollView& VerticalList(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                              float spacing) {
    auto& viewport = menu_look::Centered(parent, name, position, size).GetObject();
    viewport.AddComponent<eng::RectMask2D>();
    // A clear picture takes the drags that start between the rows, which would otherwise reach the
    // panel behind the list.
    viewport.AddComponent<eng::Image>().SetColor({0, 0, 0, 0});
    auto& content = menu_look::Element(viewport, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot on the top edge the content grows downwards as rows are added, and the first
    // row stays in place.
    content.SetPivot({0.5f, 1});
    auto& list = content.GetObject().AddComponent<eng::VerticalLayout>();
    list.SetSpacing(spacing);
    list.SetChildAlignment(eng::UiAlignment::UpperCenter);
    list.SetChildControlWidth(false);
    list.SetChildControlHeight(false);
    list.SetChildForceExpandWidth(false);
    list.SetChildForceExpandHeight(false);
    // The content is built with no height of its own. The fitter takes it from the rows, which
    // gives the scroll view its range.
    content.GetObject().AddComponent<eng::ContentSizeFitter>().SetVerticalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.AddComponent<eng::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    return scroll;
}

eng::ScrollView& HorizontalList(eng::SceneObject& parent, const std::string& name, eng::Vec2 position, eng::Vec2 size,
                                float spacing) {
    auto& viewport = menu_look::Centered(parent, name, position, size).GetObject();
    viewport.AddComponent<eng::RectMask2D>();
    auto& content = menu_look::Element(viewport, "Content", {0, 0}, {0, 1}, {0, 0}, {0, 0});
    // The pivot on the left edge makes the content grow to the right as cells are added.
    content.SetPivot({0, 0.5f});
    auto& row = content.GetObject().AddComponent<eng::HorizontalLayout>();
    row.SetSpacing(spacing);
    row.SetChildAlignment(eng::UiAlignment::MiddleLeft);
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    content.GetObject().AddComponent<eng::ContentSizeFitter>().SetHorizontalFit(
        eng::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.AddComponent<eng::ScrollView>();
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    return scroll;
}

namespace {

// TView needs SetLabelText and SetDescription and must be a listener TimerObject accepts. Its
// label and description are set before it joins the timer. Timer and view sit on `object` itself,
// while the label is a child that SeasonMenu looks up by the name "TimeLeft", so that name must
// stay.
template <class TView>
TimerObject& CountdownWith(eng::SceneObject& object, const std::string& description, float fontSize, eng::Color color,
                           eng::Vec2 position, eng::Vec2 size) {
    auto& text = menu_look::Label(object, "TimeLeft", "", fontSize, color, position, size);
    auto& timer = object.AddComponent<TimerObject>();
    auto& listener = object.AddComponent<TView>();
    listener.SetLabelText(&text);
    listener.SetDescription(description);
    timer.AddListener(listener);
    return timer;
}

}  // namespace

TimerObject& Countdown(eng::SceneObject& object, const std::string& description, float fontSize, eng::Color color,
                       eng::Vec2 position, eng::Vec2 size) {
    return CountdownWith<TimerTextAdaptiveView>(object, description, fontSize, color, position, size);
}

TimerObject& SeasonCountdown(eng::SceneObject& object, const std::string& description, float fontSize, eng::Color color,
                             eng::Vec2 position, eng::Vec2 size) {
    return CountdownWith<BattlePassTimerTextView>(object, description, fontSize, color, position, size);
}

}  // namespace carrom::season_look
