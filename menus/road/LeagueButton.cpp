/*
 * Runs a league's card: fills its texts for a game mode, switches between its open and locked
 * looks, reports a press together with the league's info, and folds a rules panel in and out.
 * BuildRules creates the panel, its buttons and its animator and records them in the Parts it is
 * given. Those parts must reach the card before OnCreated, the one place where listeners are
 * attached; OnDestroyed takes the same listeners off again. Most parts are optional and are tested
 * before use.
 */
#include "menus/road/LeagueButton.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/render/InlineSpriteSet.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "menus/look/MenuLook.h"
#include "season/leagues/LeagueInfo.h"

namespace carrom {
namespace {

using namespace menu_look;

// Every mode other than Classic reads as Freestyle, so a further mode would need its own case.
const char* ModeName(GameMode mode) {
    return mode == GameMode::Classic ? "Classic" : "Freestyle";
}

// A format set on a card that does not fit its arguments shows the format itself rather than nothing.
template <class... Args>
std::string Formatted(const std::string& format, const Args&... args) {
    // The invariant culture keeps the numbers the same whatever the device's language. Only a
    // FormatError is caught here; other exceptions pass through.
    try {
        return eng::text::Format(eng::text::Culture::Invariant(), format, args...);
    } catch (const eng::text::FormatError& error) {
        eng::EngineLog::Warning("A league card's format \"" + format + "\" does not fit: " + error.what());
        return format;
    }
}

constexpr float FoldSeconds = 0.2f;

// Folded: squashed to nothing from its top edge; unfolded: its full height.
std::shared_ptr<eng::AnimatorController> RulesFoldController() {
    // Built at the first call and shared by the panels of all cards; each panel has its own
    // Animator running on it.
    static std::shared_ptr<eng::AnimatorController> controller = [] {
        auto c = std::make_shared<eng::AnimatorController>();
        // "Visible" names both this parameter and a state below; the transitions test the
        // parameter and lead to the state.
        c->AddBool("Visible");
        auto hidden = std::make_shared<eng::AnimationClip>("RulesHidden");
        // Each clip has a single key at time 0, so it holds a pose rather than a movement. The
        // folding itself is the transition between the two poses, FoldSeconds long in either
        // direction.
        hidden->Add(eng::AnimationTrack::LocalScaleY({{0, 0}}));
        auto visible = std::make_shared<eng::AnimationClip>("RulesVisible");
        visible->Add(eng::AnimationTrack::LocalScaleY({{0, 1}}));
        c->AddState("Hidden").SetClip(hidden);
        c->AddState("Visible").SetClip(visible);
        c->AddTransition("Hidden", "Visible").When("Visible", true).SetDuration(FoldSeconds);
        c->AddTransition("Visible", "Hidden").When("Visible", false).SetDuration(FoldSeconds);
        return c;
    }();
    return controller;
}

constexpr const char* CarromRules =
    "Pocket your nine pieces before your rival pockets theirs. The queen is yours once a piece of your "
    "colour follows her into a pocket.";
constexpr const char* FreestyleRules =
    "Any piece scores for whoever pockets it: black 10, white 20, the queen 50. The first to reach the "
    "target score wins.";

eng::SceneObject& RulesParagraph(eng::SceneObject& panel, const char* name, const char* text, eng::Vec2 size) {
    // Between the panel's rounded top and its button.
    const float height = size.y - 175;
    // For a panel 600 high the text is 425 high and centred at 62.5, so it runs from 275 down to
    // -150. That leaves 25 to the panel's top at 300 and 25 to the button, whose top is at -175.
    auto& label = Label(panel, name, text, 32, TextOnDark, {0, size.y / 2 - 25 - height / 2}, {size.x - 60, height});
    label.SetWrapping(true);
    label.SetRaycastTarget(false);
    return label.GetObject();
}

}  // namespace

void LeagueButton::BuildRules(eng::SceneObject& card, Parts& parts, RulesLayout layout) {
    // One set serves both price labels; the coin has index 1, the number by which a text's sprite
    // tag refers to it.
    auto coins = std::make_shared<eng::InlineSpriteSet>();
    coins->Set(1, MenuArt::Current().Coins());
    for (eng::Text* price : {parts.entryFeeText, parts.prizeText})
        if (price) price->SetSpriteSet(coins);

    parts.showRulesButton = &TextButton(card, "ShowRules", "?", ButtonStyle::Secondary, layout.showAt, {80, 80});
    auto& panel = Panel(card, "RulesPanel", MenuArt::Current().DarkPanel(), {0, 0}, layout.size).GetObject();
    auto& rect = eng::RectTransform::Of(panel);
    // Scaling works towards the pivot, so the pivot moves to the top edge to make the panel fold
    // upwards. The position then means that edge, hence half the height added: a centre at 0 and a
    // height of 600 put it at 300.
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({layout.centre.x, layout.centre.y + layout.size.y / 2});
    // Starts folded, matching the Hidden pose, so the panel does not show before the animator
    // first runs.
    panel.GetTransform().SetLocalScale({1, 0, 1});
    // Both paragraphs fill the same area; Setup activates the one for its mode.
    parts.carromRulesInfo = &RulesParagraph(panel, "Carrom", CarromRules, layout.size);
    parts.freestyleRulesInfo = &RulesParagraph(panel, "Freestyle", FreestyleRules, layout.size);
    parts.hideRulesButton =
        &TextButton(panel, "HideRules", "Got it", ButtonStyle::Primary, {0, -layout.size.y / 2 + 75}, {280, 100});
    auto& engineAnimator = panel.AddComponent<eng::Animator>(RulesFoldController());
    parts.animator = &panel.AddComponent<BoolAnimator>();
    parts.animator->SetAnimator(&engineAnimator);
}

void LeagueButton::OnCreated() {
    // The info is read at the press, not captured here, so a league set later is the one reported.
    // The returned handle is kept for OnDestroyed.
    if (_parts.button) _listener = _parts.button->OnClick().AddListener([this] { OnClick.Raise(_info); });
    if (_parts.showRulesButton) _showListener = _parts.showRulesButton->OnClick().AddListener([this] { ShowRules(); });
    if (_parts.hideRulesButton) _hideListener = _parts.hideRulesButton->OnClick().AddListener([this] { HideRules(); });
}

void LeagueButton::OnDestroyed() {
    if (_parts.button) _parts.button->OnClick().RemoveListener(_listener);
    if (_parts.showRulesButton) _parts.showRulesButton->OnClick().RemoveListener(_showListener);
    if (_parts.hideRulesButton) _parts.hideRulesButton->OnClick().RemoveListener(_hideListener);
}

void LeagueButton::ShowRules() {
    if (_parts.animator) _parts.animator->SetValue(true);
}

void LeagueButton::HideRules() {
    if (_parts.animator) _parts.animator->SetValue(false);
}

bool LeagueButton::RulesShown() {
    // A card built without rules has no animator and counts as not shown.
    return _parts.animator && _parts.animator->BoolValue();
}

void LeagueButton::Setup(GameMode gameMode, bool levelLock) {
    // Without a league there is nothing to write, and the card stays untouched; the info has to be
    // set first.
    if (!_info) return;
    // The two states are switched as opposites, so a locked card never shows its open look as
    // well.
    if (_parts.availableState) _parts.availableState->SetActive(!levelLock);
    if (_parts.lockState) _parts.lockState->SetActive(levelLock);
    if (_parts.carromRulesInfo) _parts.carromRulesInfo->SetActive(gameMode == GameMode::Classic);
    if (_parts.freestyleRulesInfo) _parts.freestyleRulesInfo->SetActive(gameMode == GameMode::Freestyle);
    // The format receives the number of pieces as {0} and the mode's name as {1}; a card's own
    // format has to keep to that order.
    if (_parts.rulesText)
        _parts.rulesText->SetText(Formatted(_rulesTextFormat, _info->PucksAmount(), ModeName(gameMode)));
    if (_parts.entryFeeText) _parts.entryFeeText->SetText(Formatted(_priceTextFormat, _info->CoinsEntryFee()));
    if (_parts.prizeText) _parts.prizeText->SetText(Formatted(_priceTextFormat, _info->CoinsWin()));
    if (_parts.expText) _parts.expText->SetText(Formatted(_expTextFormat, _info->GetXp(true)));
    if (_parts.cpText) _parts.cpText->SetText(Formatted(_bpTextFormat, _info->WinCP()));
    if (_parts.playersOnlineText)
        _parts.playersOnlineText->SetText(Formatted("{0}", eng::Random::Current().Range(100, 500)) + " online");
}

}  // namespace carrom
