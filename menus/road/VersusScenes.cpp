/*
 * Builds and runs the two face-off scenes around a match: before it, the entry fee is taken and
 * both stakes go into a pot; after it, the pot goes to the winner and the chest, season points and
 * level-up follow. Both share one layout. In each, a scene root drives a controller, which handles
 * session and save, and an animator, which moves what is shown. The save changes at once, while
 * the balance on screen is a separate value that tweens towards it. The steps are coroutines that
 * rely on their order, and the roots check the cancellation token after each wait because the
 * scene may have gone.
 */
#include "menus/road/VersusScenes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <type_traits>

#include "chests/ChestEngine.h"
#include "chests/ChestsTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Resolver.h"
#include "engine/di/SceneContext.h"
#include "engine/log/Log.h"
#include "engine/tasks/Frames.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/game/CarromAnalytics.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "foundation/game/UserSaveFile.h"
#include "framework/animations/FadeAnimation.h"
#include "framework/animations/ScaleAnimation.h"
#include "framework/core/IEventBus.h"
#include "framework/extras/ImageExtensions.h"
#include "framework/extras/TaskExtensions.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BackButtonListener.h"
#include "framework/ui/PopupController.h"
#include "framework/ui/PopupControllerInstaller.h"
#include "match/flow/GameSessionData.h"
#include "match/flow/ProfileCreatorConfig.h"
#include "match/flow/SessionDataController.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/look/Fades.h"
#include "menus/navigation/SceneNavigator.h"
#include "menus/road/OwedMissionProgress.h"
#include "menus/road/OwedSeasonPoints.h"
#include "menus/road/RoadKit.h"
#include "menus/road/RoadPopups.h"
#include "menus/road/RoadScenes.h"
#include "menus/skins/SkinInfo.h"
#include "season/battlepass/BattlePassEngine.h"
#include "season/battlepass/BattlePassSaveFile.h"
#include "season/events/LevelUpEventMessage.h"
#include "season/events/LoseGameEventMessage.h"
#include "season/events/WinGameEventMessage.h"
#include "season/leagues/LeagueInfo.h"
#include "season/missions/IMissionsSaveHandler.h"
#include "store/ads/IAdsService.h"

namespace carrom {

using namespace menu_look;

namespace {

// Any mode other than Classic reads as Freestyle. The result becomes part of the source name
// reported to analytics.
constexpr const char* ModeName(GameMode mode) {
    return mode == GameMode::Classic ? "Classic" : "Freestyle";
}

// Waits on the game clock; false when the scene went meanwhile.
eng::Task<bool> Wait(eng::Component* owner, double milliseconds, eng::CancellationToken ct) {
    // The delay goes through SafeAsync and the token is asked afterwards, so callers learn of a
    // cancelled scene from the returned value.
    co_await TaskExtensions::SafeAsync(eng::DelayAsync(owner, milliseconds, ct));
    co_return !ct.IsCancellationRequested();
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The winner's glow turns slowly behind the avatar while it shows.
class WinGlow final : public eng::Component {
protected:
    // The tweens start on enable because the glow object stays switched off until a winner is
    // shown. The turn is linear so that no slowdown shows where one 9-second round meets the next.
    // The pulse goes to 1.04 and back, 0.8 seconds each way.
    void OnEnabled() override {
        _spin = eng::Tweens::RotateBy(GetTransform(), {0, 0, -360}, 9);
        _spin.SetEase(eng::Ease::Linear).SetLoops(-1);
        _pulse = eng::Tweens::Scale(GetTransform(), 1.04f, 0.8f);
        _pulse.SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopMode::Yoyo);
    }
    // Both tweens loop without end, so they must be killed here: otherwise they would go on
    // turning a hidden object, and the next enable would add a second pair.
    void OnDisabled() override {
        _spin.Kill();
        _pulse.Kill();
    }

private:
    eng::Tween _spin, _pulse;
};

// Adds an animation of type T to the object and sets its time and curve; the caller then sets the
// start and end values. An object may carry two of the same type, one to show and one to hide, so
// callers keep the returned reference to tell them apart.
template <class T>
T& AddTween(eng::SceneObject& object, eng::SceneObject& target, float seconds, eng::Ease ease) {
    auto& animation = object.AddComponent<T>();
    animation.SetDuration(seconds);
    animation.SetEase(ease);
    // Only a scale animation takes its target here. For a fade the target goes unused, and the
    // caller sets the alpha group instead.
    if constexpr (std::is_same_v<T, ScaleAnimation>) animation.SetContentTransform(&target);
    return animation;
}

// The row scales itself in with a small overshoot and out again with a small pull back. The z
// scale stays at 1 throughout, as only the flat picture should shrink.
versus::BetView& Bet(eng::SceneObject& row, eng::Text& label) {
    auto& bet = row.AddComponent<versus::BetView>();
    bet.SetLabelText(&label);
    auto& show = AddTween<ScaleAnimation>(row, row, 0.35f, eng::Ease::OutBack);
    show.SetStartScale({0, 0, 1});
    show.SetFinishScale({1, 1, 1});
    auto& hide = AddTween<ScaleAnimation>(row, row, 0.25f, eng::Ease::InBack);
    hide.SetStartScale({1, 1, 1});
    hide.SetFinishScale({0, 0, 1});
    bet.SetAnimations(eng::Ref<AnimationElement>(&show), eng::Ref<AnimationElement>(&hide));
    return bet;
}

// Children created later are drawn over earlier ones, so the order glow, avatar, frame matters:
// the frame has to lie over the picture's edge and the glow behind both.
versus::PlayerView& Side(eng::SceneObject& parent, const std::string& name, PlayerType type, float y) {
    auto& panel = Panel(parent, name, MenuArt::Current().DarkPanel(), {0, y}, {900, 330}).GetObject();
    // Behind the avatar, shown for the winner only.
    auto& glowObject = Centered(panel, "WinEffect", {-300, 0}, {280, 280}).GetObject();
    auto& glow = glowObject.AddComponent<eng::Image>();
    glow.SetSprite(MenuArt::Current().Get("ui/win-glow.svg", 0, 280, 280));
    glow.SetPreserveAspect(true);
    glowObject.AddComponent<WinGlow>();
    glowObject.SetActive(false);
    auto& avatarObject = Centered(panel, "Avatar", {-300, 0}, {220, 220}).GetObject();
    auto& avatar = avatarObject.AddComponent<eng::Image>();
    avatar.SetPreserveAspect(true);
    auto& frameObject = Centered(panel, "Frame", {-300, 0}, {250, 250}).GetObject();
    auto& frame = frameObject.AddComponent<eng::Image>();
    frame.SetPreserveAspect(true);
    auto& nameText = Label(panel, "Name", "", 52, TextOnDark, {120, 60}, {520, 90}, eng::TextAlignment::Left);
    auto& levelText =
        Label(panel, "Level", "", 40, TextOnDarkSecondary, {120, -10}, {520, 70}, eng::TextAlignment::Left);
    auto& betRow = Centered(panel, "Bet", {120, -90}, {520, 80}).GetObject();
    Panel(betRow, "Icon", MenuArt::Current().Coins(), {-230, 0}, {70, 70});
    auto& amount = Label(betRow, "Amount", "0", 48, TextOnDark, {40, 0}, {420, 80}, eng::TextAlignment::Left);
    auto& view = panel.AddComponent<AvatarView>();
    view.SetAvatarImage(&avatar);
    view.SetFrameImage(&frame);
    view.SetNameText(&nameText);
    view.SetLevelText(&levelText);
    auto& side = panel.AddComponent<versus::PlayerView>();
    // The coins are left null for now: they must be drawn over both cards and the pot, so
    // BuildVersus makes them last and calls Setup again with them.
    side.Setup(type, &view, &Bet(betRow, amount), nullptr, &glowObject);
    return side;
}

// Stacks the three chest pictures in one place, all switched off, each marked with its reward
// type. The effect is later given a type name and has the marked pictures to choose from.
ChestEffect& Chest(eng::SceneObject& parent) {
    auto& object = Centered(parent, "Chest", {420, 0}, {190, 190}).GetObject();
    object.AddComponent<eng::AlphaGroup>();
    std::vector<eng::Ref<RewardTypeObject>> chests;
    for (const char* type : {"Bronze", "Silver", "Gold"}) {
        auto& picture = Centered(object, type, {0, 0}, {190, 190}).GetObject();
        auto& image = picture.AddComponent<eng::Image>();
        // The type doubles as the file name in lower case: "Bronze" gives chests/chest_bronze.svg.
        // The mark below keeps the capital letter.
        image.SetSprite(MenuArt::Current().Get("chests/chest_" + Lower(type) + ".svg", 0, 256));
        image.SetPreserveAspect(true);
        auto& kind = picture.AddComponent<RewardTypeObject>();
        kind.SetRewardType(type);
        picture.SetActive(false);
        chests.emplace_back(&kind);
    }
    auto& effect = object.AddComponent<ChestEffect>();
    effect.SetChests(std::move(chests));
    // It springs up beside the pot, stays a moment, then goes.
    auto& show = AddTween<ScaleAnimation>(object, object, 0.5f, eng::Ease::OutBack);
    show.SetStartScale({0, 0, 1});
    show.SetFinishScale({1, 1, 1});
    // The late curve does the staying: halfway through the 1.5 seconds InQuint has covered 0.5 to
    // the fifth, about 3 percent, so the chest is still at 0.97 alpha. Most of the fade falls at
    // the end.
    auto& hide = AddTween<FadeAnimation>(object, object, 1.5f, eng::Ease::InQuint);
    hide.SetCanvasGroup(object.GetComponent<eng::AlphaGroup>());
    hide.SetStartAlpha(1);
    hide.SetFinishAlpha(0);
    effect.SetAnimations(eng::Ref<AnimationElement>(&show), eng::Ref<AnimationElement>(&hide));
    return effect;
}

// `payIn`: the stakes fly into the pot (the pre-match); otherwise the pot flies to its winner.
PlayerVersusView& BuildVersus(eng::SceneObject& canvas, const std::string& title, bool payIn) {
    // The order of creation below is the order of drawing: badge, cards, pot, notices, chest and
    // finally the coins. Moving a block changes what covers what.
    PlayerVersusView::Parts parts;
    parts.title = &Label(canvas, "Title", title, 80, TextOnDark, {0, 780}, {1000, 120});
    // Under the pot, which covers it once it has come up.
    auto& badge = Centered(canvas, "Versus", {0, 0}, {200, 200}).GetObject();
    auto& badgeImage = badge.AddComponent<eng::Image>();
    badgeImage.SetSprite(MenuArt::Current().Get("ui/versus.svg", 0, 200, 200));
    badgeImage.SetPreserveAspect(true);
    Label(badge, "Text", "VS", 76, TextOnDark, {0, 0}, {200, 120});
    parts.versusIcon = &badge;
    parts.opponentView = &Side(canvas, "Opponent", PlayerType::Opponent, 480);
    parts.playerView = &Side(canvas, "Player", PlayerType::Player, -480);
    auto& pot = Panel(canvas, "Pot", MenuArt::Current().RaisedPanel(), {0, 0}, {620, 300}).GetObject();
    pot.AddComponent<eng::AlphaGroup>();
    parts.sumBetRoot = &pot;
    auto& iconObject = Centered(pot, "LeagueIcon", {-190, 0}, {200, 200}).GetObject();
    parts.leagueIcon = &iconObject.AddComponent<eng::Image>();
    parts.leagueIcon->SetPreserveAspect(true);
    Label(pot, "Caption", "Pot", 40, TextOnDarkSecondary, {90, 70}, {360, 70});
    parts.betCoinIcon = &Panel(pot, "Coin", MenuArt::Current().Coins(), {-20, -30}, {80, 80});
    auto& potAmount = Label(pot, "Amount", "0", 64, TextOnDark, {170, -30}, {240, 100}, eng::TextAlignment::Left);
    auto& potBet = pot.AddComponent<versus::BetView>();
    potBet.SetLabelText(&potAmount);
    // The pot empties slowly as its coins fly to the winner: the count stays readable most of the way.
    auto& potShow = AddTween<FadeAnimation>(pot, pot, 0.3f, eng::Ease::OutQuad);
    potShow.SetCanvasGroup(pot.GetComponent<eng::AlphaGroup>());
    potShow.SetStartAlpha(0);
    potShow.SetFinishAlpha(1);
    // Halfway through, InCubic has covered an eighth of the way, so the alpha is 1 - 0.75 × 0.125,
    // about 0.91. It ends at 0.25, so a faint pot remains on screen.
    auto& potHide = AddTween<FadeAnimation>(pot, pot, 2.0f, eng::Ease::InCubic);
    potHide.SetCanvasGroup(pot.GetComponent<eng::AlphaGroup>());
    potHide.SetStartAlpha(1);
    potHide.SetFinishAlpha(0.25f);
    potBet.SetAnimations(eng::Ref<AnimationElement>(&potShow), eng::Ref<AnimationElement>(&potHide));
    parts.sumBetView = &potBet;
    // The pot reaches down to -150 and this strip runs from -165 to -225, in the gap above the
    // player's card. The message below uses the same strip; they don't collide because ShowChest
    // fills in the message or fades in this notice, not both.
    auto& slots = Centered(canvas, "FullSlots", {0, -195}, {900, 60}).GetObject();
    parts.fullSlots = &slots.AddComponent<eng::AlphaGroup>();
    // Hidden by alpha and left active, because ShowFullSlotAsync only fades the alpha.
    parts.fullSlots->SetAlpha(0);
    Label(slots, "Text", "All chest slots are full", 44, TextOnDark, {0, 0}, {900, 60});
    parts.message = &Label(canvas, "Message", "", 44, TextOnDark, {0, -195}, {900, 60});
    parts.chestEffect = &Chest(canvas);
    // Over everything else: the flying coins.
    for (versus::PlayerView* side : {parts.playerView, parts.opponentView}) {
        auto& coins = Centered(canvas, side->GetObject().Name() + "Coins", {0, 0}, {10, 10})
                          .GetObject()
                          .AddComponent<versus::CoinsEffect>();
        // The stake row is one end of the flight and the pot the other. Before the match the coins
        // go from stake to pot, after it from pot to stake.
        eng::SceneObject& stake = side->Bet()->GetObject();
        coins.Setup(MenuArt::Current().Coins(), payIn ? &stake : &pot, payIn ? &pot : &stake);
        // Setup replaces all of a side's parts at once, so those given in Side are read back and
        // passed again, now with the coins.
        side->Setup(side->Type(), side->Avatar(), side->Bet(), &coins, side->WinEffect());
    }
    auto& view = canvas.AddComponent<PlayerVersusView>();
    view.SetParts(parts);
    return view;
}

// Plays a sound of the scene's own at full volume.
void Play(const std::shared_ptr<const AudioModel>& sound) {
    if (sound) SoundManager::Play(*sound, 1.0f);
}

void Stop(const std::shared_ptr<const AudioModel>& sound) {
    if (sound) SoundManager::Stop(*sound);
}

class VersusSceneInstaller final : public eng::Installer {
public:
    void InstallBindings(eng::Container& container) override { road_kit::BindSceneServices(container); }
};

// Gives a scene its popups, its service bindings and its root, in that order. The root is returned
// without a controller, so each Build must set one before the scene starts.
template <class TRoot>
TRoot& Compose(eng::Scene& scene, eng::SceneObject& canvas, PopupController** popupsOut = nullptr) {
    auto& popupCanvas = eng::SceneObject::Create("PopupCanvas", scene);
    // Popups get a canvas of their own with a higher sort order, so they cover the face-off
    // whatever is added to the scene's canvas later.
    popupCanvas.AddComponent<eng::Canvas>().SetSortOrder(10);
    auto& popups = road_kit::Popups(popupCanvas);
    if (popupsOut) *popupsOut = &popups;
    (void)canvas;
    auto& context = eng::SceneObject::Create("SceneContext", scene).AddComponent<eng::SceneContext>();
    auto& popupInstaller = context.GetObject().AddComponent<PopupControllerInstaller>();
    // The installer needs the controller made above, so this must be set before the context runs
    // its installers.
    popupInstaller.SetPopupController(&popups);
    context.AddInstallerComponent(popupInstaller);
    context.AddInstaller<VersusSceneInstaller>();
    return eng::SceneObject::Create("SceneRoot", scene).AddComponent<TRoot>();
}

// Turns the container's shared pointer into the checked reference the scene roots hold. A null
// pointer gives an empty reference.
template <class T>
eng::Ref<T> RefOf(const std::shared_ptr<T>& p) {
    return eng::Ref<T>(p.get());
}

}  // namespace

// --- the face-off's views

namespace versus {

// Drops the old subscription before taking a new value, or two values would write to one label.
// With null the label simply keeps its last text. Several rows may share one property, as both
// stakes do before the match.
void BetView::Setup(std::shared_ptr<eng::ReactiveProperty<int>> value) {
    _subscription.Dispose();
    _value = std::move(value);
    if (_value) _subscription = _value->Subscribe([this](const int& v) { SetText(v); });
}

void BetView::SetText(int value) {
    if (auto* text = _labelText.Get()) text->SetText(std::to_string(value));
}

// Without an animation this finishes at once, so a caller may wait for it either way.
eng::Task<> BetView::ShowAnimation() {
    if (auto* show = _showAnimation.Get()) co_await show->AnimateAsync();
}

eng::Task<> BetView::HideAnimation() {
    if (auto* hide = _hideAnimation.Get()) co_await hide->AnimateAsync();
}

void CoinsEffect::Setup(std::shared_ptr<eng::Sprite> coin, eng::SceneObject* from, eng::SceneObject* to) {
    _coin = std::move(coin);
    _from = from;
    _to = to;
}

// Sends a handful of coins from one object to the other. The coins are made on the first call and
// reused after that, and if either end is gone nothing happens.
void CoinsEffect::Play() {
    auto* from = _from.Get();
    auto* to = _to.Get();
    if (!from || !to) return;
    if (_coins.empty())
        for (int i = 0; i < CoinCount; ++i) {
            auto& coin = Centered(GetObject(), "Coin" + std::to_string(i), {0, 0}, {64, 64}).GetObject();
            coin.AddComponent<eng::Image>().SetSprite(_coin);
            coin.SetActive(false);
            _coins.emplace_back(&coin);
        }
    // A flight still under way is ended first; its late callbacks would otherwise hide coins that
    // the new flight has just shown.
    _sequence.Kill();
    _sequence = eng::Tweens::CreateSequence();
    // Ties the flight to this object, so that it ends when the object is destroyed with the scene.
    _sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    auto& random = eng::Random::Current();
    // World positions are used because the two ends sit under different parents, where local ones
    // could not be compared. They are read once per flight, so a target that moves later is not
    // followed.
    const eng::Vec3 start = from->GetTransform().Position(), end = to->GetTransform().Position();
    for (size_t i = 0; i < _coins.size(); ++i) {
        eng::SceneObject& coin = *_coins[i];
        // A little scatter, so that the coins read as a handful rather than one.
        const eng::Vec3 offset{random.Range(-40.0f, 40.0f), random.Range(-20.0f, 20.0f), 0};
        coin.GetTransform().SetPosition(start + offset);
        coin.GetTransform().SetLocalScale({0.6f, 0.6f, 1});
        coin.SetActive(false);
        // Coin i leaves i staggers after the first, so the whole flight lasts (CoinCount - 1) ×
        // StaggerSeconds + FlightSeconds.
        const float at = float(i) * StaggerSeconds;
        // The callbacks run later, so they hold a checked reference and do nothing if the coin has
        // been destroyed by then.
        eng::Ref<eng::SceneObject> ref(&coin);
        _sequence.InsertCallback(at, [ref] {
            if (auto* c = ref.Get()) c->SetActive(true);
        });
        // The scatter shrinks on the way: a coin that starts 40 to the side lands 0.3 × 40 = 12 to
        // the side, so the handful closes up at its target.
        _sequence.Insert(
            at,
            eng::Tweens::Move(coin.GetTransform(), end + offset * 0.3f, FlightSeconds).SetEase(eng::Ease::InOutQuad));
        // Each coin grows from 0.6 to full size in the first half of its flight and keeps that
        // size until it lands.
        _sequence.Insert(
            at, eng::Tweens::Scale(coin.GetTransform(), 1.0f, FlightSeconds * 0.5f).SetEase(eng::Ease::OutQuad));
        _sequence.InsertCallback(at + FlightSeconds, [ref] {
            if (auto* c = ref.Get()) c->SetActive(false);
        });
    }
}

// A coin is active only between its take-off and its landing, so those still waiting for their
// turn and those already hidden are not counted.
int CoinsEffect::Flying() const {
    int flying = 0;
    for (const auto& coin : _coins)
        if (coin && coin->ActiveSelf()) ++flying;
    return flying;
}

}  // namespace versus

// Any type other than the two sides, such as None, gives null, so callers must check the result.
versus::PlayerView* PlayerVersusView::GetPlayerView(PlayerType type) const {
    if (type == PlayerType::Player) return _parts.playerView;
    if (type == PlayerType::Opponent) return _parts.opponentView;
    return nullptr;
}

// --- the pre-match show

void PreGameAnimator::SetReel(Skins avatars, Skins frames) {
    // The player's own picture is no one else's face.
    std::erase_if(avatars, [](const auto& model) { return !model || model->Name() == SkinInfo::IdentityAvatarName; });
    // Null entries are removed here once, so the reel can use each remaining model without
    // checking it.
    std::erase_if(frames, [](const auto& model) { return !model; });
    _avatarsForReel = std::move(avatars);
    _framesForReel = std::move(frames);
}

// Notes where the cards and the pot rest, then moves them to where the show begins. ShowPlayers
// and ShowBet travel back to the noted places, so this must come before them, and once only: a
// second call would take the moved places for the resting ones.
void PreGameAnimator::Prepare() {
    auto* view = _view.Get();
    if (!view) return;
    auto* player = view->PlayerViewOf();
    auto* opponent = view->OpponentView();
    auto* pot = view->SumBetRoot();
    if (!player || !opponent || !pot) return;
    _playerStartPosition = player->GetTransform().LocalPosition();
    _opponentStartPosition = opponent->GetTransform().LocalPosition();
    _sumBetStartPosition = pot->GetTransform().LocalPosition();
    // The cards stand one above the other here: they come out from behind the badge in the middle.
    player->GetTransform().SetLocalPosition({_playerStartPosition.x, 0, _playerStartPosition.z});
    opponent->GetTransform().SetLocalPosition({_opponentStartPosition.x, 0, _opponentStartPosition.z});
    player->GetObject().SetActive(false);
    opponent->GetObject().SetActive(false);
    // The pot waits far below its place, out of sight, until ShowBet brings it up. Its x and z are
    // kept so that it rises straight.
    pot->GetTransform().SetLocalPosition({_sumBetStartPosition.x, -1200, _sumBetStartPosition.z});
    // The opponent is not known yet, so the texts are blanked until the drawn profile fills them.
    if (auto* avatar = opponent->Avatar()) avatar->SetupText("", "");
    if (auto* badge = view->VersusIcon()) badge->GetTransform().SetLocalScale({1, 1, 1});
    // The pot's coin starts clear, and ShowBet fades it in while the pot fills.
    if (auto* coin = view->BetCoinIcon()) ImageExtensions::SetAlpha(*coin, 0);
    for (auto* side : {player, opponent})
        if (auto* bet = side->Bet()) bet->GetObject().SetActive(false);
    // The reel's first faces while it waits to turn: an image without a picture is drawn white.
    if (auto* avatar = opponent->Avatar(); avatar && !_avatarsForReel.empty() && !_framesForReel.empty())
        avatar->SetupSprites(_avatarsForReel.front()->Sprite(), _framesForReel.front()->Sprite());
}

eng::Task<> PreGameAnimator::ShowPlayers(eng::CancellationToken ct) {
    auto* view = _view.Get();
    if (!view || !view->VersusIcon() || !view->PlayerViewOf() || !view->OpponentView()) co_return;
    eng::Transform& badge = view->VersusIcon()->GetTransform();
    eng::Ref<versus::PlayerView> player(view->PlayerViewOf()), opponent(view->OpponentView());
    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    // The badge swells to its full scale and then snaps down to 0.6 of it in a tenth of a second;
    // that beat is when the cards appear.
    sequence.Append(eng::Tweens::Scale(badge, _versusScale, _versusDuration));
    sequence.Append(eng::Tweens::Scale(badge, 0.6f * _versusScale, 0.1f));
    // The cards are switched on only now, at the badge's place, so the moves that follow seem to
    // push them out from behind it.
    sequence.AppendCallback([&badge, player, opponent] {
        badge.SetLocalScale({1, 1, 1});
        for (auto side : {player, opponent})
            if (auto* s = side.Get()) s->GetObject().SetActive(true);
    });
    sequence.Append(eng::Tweens::LocalMove(player->GetTransform(), _playerStartPosition, _avatarShowDuration));
    // Join starts this move together with the one before it, so both cards leave the middle at the
    // same time.
    sequence.Join(eng::Tweens::LocalMove(opponent->GetTransform(), _opponentStartPosition, _avatarShowDuration));
    co_await TaskExtensions::SafeAsync(sequence.AwaitAsync(ct));
}

// Turns through the faces at a fixed pace and then draws the one that stays. It takes no token, so
// the caller has to check its own afterwards. With no faces or no frames it still waits its full
// time and returns empty names.
eng::Task<ReelResult> PreGameAnimator::ReelAnimation() {
    Play(_reelSound);
    AvatarView* avatar = _view && _view->OpponentView() ? _view->OpponentView()->Avatar() : nullptr;
    const int steps = ReelSteps();
    for (int i = 0; i < steps; ++i) {
        // The two lists wrap separately, so pairs vary when the lengths differ: with 5 avatars and
        // 3 frames, step 7 shows avatar 2 and frame 1.
        if (avatar && !_avatarsForReel.empty() && !_framesForReel.empty())
            avatar->SetupSprites(_avatarsForReel[size_t(i) % _avatarsForReel.size()]->Sprite(),
                                 _framesForReel[size_t(i) % _framesForReel.size()]->Sprite());
        co_await TaskExtensions::SafeAsync(eng::DelayAsync(this, double(_reelStep) * 1000));
    }
    Stop(_reelSound);
    Play(_opponentFoundSound);
    ReelResult result;
    auto& random = eng::Random::Current();
    if (!_avatarsForReel.empty() && !_framesForReel.empty()) {
        // The final face is drawn afresh and does not depend on where the reel stopped. The upper
        // bound is excluded, so each index lies inside its list.
        const auto& face = _avatarsForReel[size_t(random.Range(0, int(_avatarsForReel.size())))];
        const auto& frame = _framesForReel[size_t(random.Range(0, int(_framesForReel.size())))];
        if (avatar) avatar->SetupSprites(face->Sprite(), frame->Sprite());
        result.AvatarName = face->Name();
        result.FrameName = frame->Name();
    }
    co_return result;
}

// Drops the pot into place, then runs the stakes and the shown balance down while the pot fills,
// all over the same two seconds. With a fee of 100 and a prize of 200, both stakes go from 100 to
// 0 and the pot from 0 to 200. Prepare must have noted the pot's resting place.
eng::Task<> PreGameAnimator::ShowBet(const LeagueInfo& league, eng::CancellationToken ct) {
    auto* view = _view.Get();
    if (!view || !view->PlayerViewOf() || !view->OpponentView() || !view->SumBetRoot()) co_return;
    const int fee = league.CoinsEntryFee(), prize = league.CoinsWin();
    // Both cards watch this one property, so a single tween counts both stakes down in step.
    auto stake = std::make_shared<eng::ReactiveProperty<int>>(fee);
    auto pot = std::make_shared<eng::ReactiveProperty<int>>(0);
    auto* shown = _userSaveFile ? _userSaveFile->GetCurrencyProperty(CurrencyType::Coins) : nullptr;
    // The save has been charged by now. With 1000 shown, a fee of 100 and 900 saved, the count
    // runs from 1000 to 900. If 900 is shown already, the limit is still 900 and the number stays
    // put.
    const int from = shown ? shown->Value() : 0;
    // Display only: the shown balance counts down by the fee, never below what the save holds.
    const int to = _userSaveFile ? std::max(from - fee, _userSaveFile->Balance(CurrencyType::Coins)) : from;
    if (auto* bet = view->SumBetView()) bet->Setup(pot);
    std::vector<versus::PlayerView*> sides{view->PlayerViewOf(), view->OpponentView()};
    for (auto* side : sides)
        if (auto* bet = side->Bet()) {
            bet->Setup(stake);
            bet->GetObject().SetActive(true);
            // Not waited for: the stakes pop up while the pot is dropping in.
            eng::Forget(bet->ShowAnimation());
        }

    // The parts add up to 4.5 seconds: 1 for the drop, 0.5 of rest, 2 for the counting and 1 to
    // read the result.
    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    sequence.Append(eng::Tweens::LocalMove(view->SumBetRoot()->GetTransform(), _sumBetStartPosition, 1)
                        .SetEase(eng::Ease::OutBounce));
    sequence.AppendInterval(0.5f);
    // The lists and the sound are copied into the callback, because it runs long after this line.
    sequence.AppendCallback([sides, coins = _coinsSound] {
        for (auto* side : sides)
            if (auto* effect = side->Coins()) effect->Play();
        Play(coins);
    });
    sequence.Append(
        eng::Tweens::FromTo<int>([pot](int v) { pot->SetValue(v); }, 0, prize, 2).SetEase(eng::Ease::Linear));
    sequence.Join(
        eng::Tweens::FromTo<int>([stake](int v) { stake->SetValue(v); }, fee, 0, 2).SetEase(eng::Ease::Linear));
    if (shown)
        sequence.Join(
            eng::Tweens::FromTo<int>([shown](int v) { shown->SetValue(v); }, from, to, 2).SetEase(eng::Ease::Linear));
    if (auto* coin = view->BetCoinIcon())
        sequence.Join(menu_look::FadeImage(eng::Ref<eng::Image>(coin), 1, 2).SetEase(eng::Ease::InCubic));
    // The coin sound is stopped when the counting ends, whatever its length, so the last second is
    // quiet.
    sequence.AppendCallback([coins = _coinsSound] { Stop(coins); });
    sequence.AppendInterval(1);
    co_await TaskExtensions::SafeAsync(sequence.AwaitAsync(ct));
}

// --- the win scene's show

eng::Task<> WinAnimator::ShowWinner(const GameSessionData& data, eng::CancellationToken ct) {
    Play(_winSound);
    if (auto* view = _view.Get())
        if (auto* side = view->GetPlayerView(data.PlayerWinnerType); side && side->WinEffect())
            side->WinEffect()->SetActive(true);
    co_await Wait(this, 2000, ct);
}

// The reverse of the pre-match count: the pot empties into the winner's stake. With a prize of 200
// the pot goes from 200 to 0 while the stake goes from 0 to 200. Without a league the prize is 0
// and the numbers stay still.
eng::Task<> WinAnimator::ApplyBet(const GameSessionData& data, eng::CancellationToken ct) {
    auto* view = _view.Get();
    if (!view) co_return;
    const auto& league = data.LeagueInfo();
    const int prize = league ? league->CoinsWin() : 0;
    const bool won = data.PlayerWinnerType == PlayerType::Player;
    auto pot = std::make_shared<eng::ReactiveProperty<int>>(prize);
    auto stake = std::make_shared<eng::ReactiveProperty<int>>(0);
    versus::PlayerView* winner = view->GetPlayerView(data.PlayerWinnerType);
    if (auto* bet = view->SumBetView()) bet->Setup(pot);
    // Only the winner's label is tied to the count; the loser's keeps the 0 that the controller's
    // Setup wrote.
    if (winner && winner->Bet()) winner->Bet()->Setup(stake);
    if (winner && winner->Coins()) winner->Coins()->Play();
    // Started without waiting, because the fade has to run beside the count; both take two
    // seconds.
    if (auto* bet = view->SumBetView()) eng::Forget(bet->HideAnimation());
    Play(_coinsSound);
    auto* shown = _userSaveFile ? _userSaveFile->GetCurrencyProperty(CurrencyType::Coins) : nullptr;
    // With 900 shown, a prize of 200 and 1100 saved, the count runs up to 1100. If the shown
    // balance is 1100 already, the smaller of 1300 and 1100 is taken and nothing is counted twice.
    const int from = shown ? shown->Value() : 0;
    // The match saved the prize already: the count-up only brings the shown balance to the true one.
    const int to = _userSaveFile ? std::min(from + prize, _userSaveFile->Balance(CurrencyType::Coins)) : from;

    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    sequence.Append(
        eng::Tweens::FromTo<int>([pot](int v) { pot->SetValue(v); }, prize, 0, 2).SetEase(eng::Ease::Linear));
    sequence.Join(
        eng::Tweens::FromTo<int>([stake](int v) { stake->SetValue(v); }, 0, prize, 2).SetEase(eng::Ease::Linear));
    // When the opponent wins, the player's shown balance is left alone and only the pot and the
    // opponent's stake move.
    if (won && shown)
        sequence.Join(
            eng::Tweens::FromTo<int>([shown](int v) { shown->SetValue(v); }, from, to, 2).SetEase(eng::Ease::Linear));
    sequence.AppendCallback([coins = _coinsSound] { Stop(coins); });
    sequence.AppendInterval(1);
    co_await TaskExtensions::SafeAsync(sequence.AwaitAsync(ct));
}

// Fades the notice in, holds it and fades it out, 1.4 seconds in all. It takes no token, so
// ShowWinner checks its own once the chest step is over.
eng::Task<> WinAnimator::ShowFullSlotAsync() {
    auto* group = _view ? _view->FullSlots() : nullptr;
    if (!group) co_return;
    eng::Ref<eng::AlphaGroup> ref(group);
    // The reading and writing functions run on later frames, so they hold a checked reference to
    // the group instead of the plain pointer.
    auto fade = [ref](float alpha, float seconds) {
        return eng::Tweens::Fade([ref] { return ref ? ref->Alpha() : 0.0f; },
                                 [ref](float a) {
                                     if (auto* g = ref.Get()) g->SetAlpha(a);
                                 },
                                 alpha, seconds);
    };
    auto sequence = eng::Tweens::CreateSequence();
    sequence.SetLink(eng::Ref<eng::SceneObject>(&GetObject()));
    sequence.Append(fade(1, 0.3f));
    sequence.AppendInterval(0.8f);
    sequence.Append(fade(0, 0.3f));
    co_await sequence;
}

// The type is taken by value because a coroutine outlives the call that started it and needs its
// own copy.
eng::Task<> WinAnimator::ShowChestAsync(std::string chestType) {
    auto* effect = _view ? _view->GetChestEffect() : nullptr;
    if (!effect) co_return;
    co_await effect->ShowAsync(std::move(chestType));
}

// --- pre-match

void PreGameController::Construct(eng::Resolver& resolver) {
    // The save and the opponent maker are required, the skins optional. The animator gets its
    // services from here; without skins it has no faces, so the reel only waits and the opponent
    // is made from empty names.
    _userSaveFile = resolver.Get<UserSaveFile>();
    _profileCreatorConfig = resolver.Get<ProfileCreatorConfig>();
    _skins = resolver.TryGet<SkinInfo>();
    if (auto* animator = _animator.Get()) {
        animator->SetUserSaveFile(_userSaveFile);
        if (_skins) animator->SetReel(_skins->Avatars(), _skins->Frames());
    }
}

// No league means no fee, so the answer is yes. A balance equal to the fee is enough: with 100
// coins and a fee of 100 the match goes ahead and leaves 0.
bool PreGameController::CoinsCoverFee(const GameSessionData& data) const {
    const auto& league = data.LeagueInfo();
    return !league || _userSaveFile->Balance(CurrencyType::Coins) >= league->CoinsEntryFee();
}

// Takes the fee and readies the screen. It does not check the balance itself, so CoinsCoverFee
// must have said yes first. The spending is reported before the balance changes.
void PreGameController::SetupSessionData(GameSessionData& data) {
    const auto& league = data.LeagueInfo();
    const int fee = league ? league->CoinsEntryFee() : 0;
    // League and mode make up the source, as in "Gold_Classic"; without a league it is just
    // "_Classic".
    const std::string source = (league ? league->Name() : std::string()) + "_" + ModeName(data.GameMode);
    CarromAnalytics::ReportSpendVirtualCurrency(source, CurrencyType::Coins, fee, _userSaveFile->Data().Stats);
    // The save holds the reduced balance at once; the stakes' count-down moves the shown one.
    _userSaveFile->ChangeBalance(CurrencyType::Coins, -fee, true);
    // Written before any animation starts, so leaving during the show doesn't undo the fee.
    _userSaveFile->Save();
    auto* view = _view.Get();
    if (view && view->PlayerViewOf() && view->PlayerViewOf()->Avatar())
        view->PlayerViewOf()->Avatar()->SetProfile(_userSaveFile->Profile());
    if (view && view->LeagueIcon() && league) view->LeagueIcon()->SetSprite(road_kit::LeagueIcon(*league));
    SetupLocalData(data);
    // Last, once the player's card has its picture: Prepare switches the cards off and moves them
    // to where the show begins.
    if (auto* animator = _animator.Get()) animator->Prepare();
}

// Draws who plays which colour and who moves first, independently of each other. The two colours
// are always opposite.
void PreGameController::SetupLocalData(GameSessionData& data) {
    auto& random = eng::Random::Current();
    const bool playerWhite = random.Range(0, 2) == 0;
    data.GameStartData.playerPuckType = playerWhite ? PuckType::White : PuckType::Black;
    data.GameStartData.opponentPuckType = playerWhite ? PuckType::Black : PuckType::White;
    // The stored first-move difference goes into the draw beside a random number between 0 and 1,
    // and the outcome is then tracked in the save, so the draw and the tracking belong together.
    const bool playerTurn = DrawPlayerTurn(_userSaveFile->Data().Stats.firstMoveDiff, random.Range(0.0f, 1.0f));
    data.GameStartData.playerTurn = playerTurn;
    _userSaveFile->TrackFirstMove(playerTurn);
}

// The opponent is made only after the reel has stopped, because the profile is built from the
// names it returns; the card then shows the face that the player saw it stop on. The token is
// checked after each wait, before the view or the session is touched again.
eng::Task<> PreGameController::ShowVersusPlayers(GameSessionData& data, eng::CancellationToken ct) {
    auto* animator = _animator.Get();
    if (!animator) co_return;
    co_await animator->ShowPlayers(ct);
    if (ct.IsCancellationRequested()) co_return;
    ReelResult reel = co_await animator->ReelAnimation();
    if (ct.IsCancellationRequested()) co_return;
    auto profile =
        _profileCreatorConfig->CreateOpponentProfile(_userSaveFile->Profile(), data.LeagueInfo().get(), &reel);
    // The profile is kept in the session as well as shown, because the win scene puts the same
    // opponent on its card. If none is made, the reel's last picture stays.
    if (profile) {
        data.OpponentData.profile = profile;
        if (auto* view = _view.Get(); view && view->OpponentView() && view->OpponentView()->Avatar())
            view->OpponentView()->Avatar()->SetProfile(*profile);
    }
    if (auto* view = _view.Get(); view && view->Title()) view->Title()->SetText("Opponent found");
    co_await Wait(this, 1000, ct);
}

eng::Task<> PreGameController::ShowBet(const GameSessionData& data, eng::CancellationToken ct) {
    const auto& league = data.LeagueInfo();
    // Without a league there is no fee or prize to show, so the step is passed over and the match
    // follows directly.
    if (auto* animator = _animator.Get(); animator && league) co_await animator->ShowBet(*league, ct);
}

void PreGameSceneRoot::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &PreGameSceneRoot::Build);
}

// The templates come first, so that they are in the catalogue before the popup controller that
// refers to them by key. The controller goes to the root last, as Compose makes the root.
void PreGameSceneRoot::Build(eng::Scene& scene) {
    RegisterRoadTemplates();
    auto& canvas = road_kit::Canvas(scene);
    auto& view = BuildVersus(canvas, "Finding an opponent", true);
    auto& animator = canvas.AddComponent<PreGameAnimator>();
    animator.SetView(&view);
    animator.SetSounds(road_kit::Sound("reel"), road_kit::Sound("opponent_found"), road_kit::Sound("coins"));
    auto& controller = canvas.AddComponent<PreGameController>();
    controller.SetView(&view, &animator);
    Compose<PreGameSceneRoot>(scene, canvas).SetController(&controller);
}

void PreGameSceneRoot::Construct(eng::Resolver& resolver) {
    // Both are required: without a session there is nothing to play, and without a navigator no
    // way on.
    _sessionDataController = RefOf(resolver.Get<SessionDataController>());
    _sceneNavigator = RefOf(resolver.Get<SceneNavigator>());
}

// Runs the whole pre-match in order: check the fee, take it, find the opponent, show the stakes,
// go to the match. Leaving the scene stops it at the next token check, after which neither the
// controller nor the navigator is used.
eng::Task<> PreGameSceneRoot::StartAsync() {
    eng::CancellationToken token = DestroyTokenSource().Token();
    // The shared pointer is held here for the whole coroutine, so the references to the session
    // handed to the steps below stay valid across their waits.
    auto session = _sessionDataController->GetData(false, false);
    auto* controller = _preGameController.Get();
    if (!controller) co_return;
    // Every way here has asked for the fee; should the coins not cover it still, nothing is taken and no
    // match is played: no balance ever goes below zero.
    if (!controller->CoinsCoverFee(*session)) {
        // The league can be used without a check here, because CoinsCoverFee says no only when
        // there is one.
        eng::EngineLog::Warning("The coins no longer cover the entry fee of " + session->LeagueInfo()->Name());
        _sceneNavigator->ToMainMenu();
        co_return;
    }
    controller->SetupSessionData(*session);
    co_await controller->ShowVersusPlayers(*session, token);
    if (token.IsCancellationRequested()) co_return;
    co_await controller->ShowBet(*session, token);
    if (token.IsCancellationRequested()) co_return;
    _finished = true;
    _sceneNavigator->ToGame();
}

// --- win scene

void WinController::Construct(eng::Resolver& resolver) {
    // Only the save is required. Without the chest engine no chest is offered, and without the
    // battle pass save or the event bus the season points are not settled here.
    _userSaveFile = resolver.Get<UserSaveFile>();
    _eventBus = resolver.TryGet<IEventBus>();
    _chestEngine = resolver.TryGet<ChestEngine>();
    _battlePassSaveFile = resolver.TryGet<BattlePassSaveFile>();
    if (auto* animator = _animator.Get()) animator->SetUserSaveFile(_userSaveFile);
}

// Sets the screen to the moment before the payout: both stakes at 0 and the pot holding the prize.
// It must come before ShowWinner, whose count starts from those same numbers.
void WinController::Setup(const GameSessionData& data) {
    auto* view = _view.Get();
    if (!view) return;
    const auto& league = data.LeagueInfo();
    if (view->LeagueIcon() && league) view->LeagueIcon()->SetSprite(road_kit::LeagueIcon(*league));
    if (auto* side = view->PlayerViewOf(); side && side->Avatar()) side->Avatar()->SetProfile(_userSaveFile->Profile());
    // The opponent comes from the session, where the pre-match put it, so the same face and name
    // appear on both screens.
    if (auto* side = view->OpponentView(); side && side->Avatar() && data.OpponentData.profile)
        side->Avatar()->SetProfile(*data.OpponentData.profile);
    for (auto* side : {view->PlayerViewOf(), view->OpponentView()})
        if (side && side->Bet()) side->Bet()->SetText(0);
    if (auto* pot = view->SumBetView()) pot->SetText(league ? league->CoinsWin() : 0);
    if (auto* coin = view->BetCoinIcon()) ImageExtensions::SetAlpha(*coin, 1);
}

// Shows the result, moves the pot, then offers the chest. A chest is for a win only, while the
// season points at the end are settled after a loss too. If the scene is left before that, they
// stay booked in the save.
eng::Task<> WinController::ShowWinner(const GameSessionData& data, eng::CancellationToken ct) {
    const bool won = data.PlayerWinnerType == PlayerType::Player;
    auto* view = _view.Get();
    if (view && view->Title()) view->Title()->SetText(won ? "You won!" : "You lost");
    if (auto* animator = _animator.Get()) {
        co_await animator->ShowWinner(data, ct);
        if (ct.IsCancellationRequested()) co_return;
        co_await animator->ApplyBet(data, ct);
        if (ct.IsCancellationRequested()) co_return;
    }
    if (won) {
        co_await ShowChest(data);
        if (ct.IsCancellationRequested()) co_return;
    }
    // The match booked its points (the league's points for a win or a loss); they are posted once, here
    // or at the next start.
    if (_battlePassSaveFile && _eventBus) SettleOwedSeasonPoints(*_userSaveFile, *_battlePassSaveFile, *_eventBus);
}

// An empty name means that no slot took a chest. A "Silver" one gives the text "Silver chest won!"
// and the silver picture. The offer to the slots comes first and needs no view or animator, so a
// chest can be placed even when nothing can be shown.
eng::Task<> WinController::ShowChest(const GameSessionData& data) {
    const auto& league = data.LeagueInfo();
    // The match saved the chest it is owed; it is offered to the slots once, here or at the next start.
    if (_chestEngine && league)
        _placedChest = _chestEngine->GetMatchChest(*league, _userSaveFile->Data().pendingChestMatch);
    auto* animator = _animator.Get();
    // Only a chest a slot took is shown; the full-slots notice only when the slots are in fact full.
    if (!_placedChest.empty()) {
        if (auto* view = _view.Get(); view && view->Message()) view->Message()->SetText(_placedChest + " chest won!");
        if (animator) co_await animator->ShowChestAsync(_placedChest);
    } else if (!_chestEngine || !_chestEngine->HasEmptySlot()) {
        if (animator) co_await animator->ShowFullSlotAsync();
    }
    // A free slot and no chest: the configuration lacks it, and the chest stays owed to the next start.
}

// Does nothing unless the save reports a new level. The event is posted first and the level cache
// updated next, both before the popup opens, so neither depends on the player closing it.
eng::Task<> WinController::ShowLevelUp(eng::CancellationToken ct) {
    if (!_userSaveFile->IsLevelUp()) co_return;
    if (_eventBus) _eventBus->Post(LevelUpEventMessage{});
    _userSaveFile->UpdateLevelCache();
    if (auto* popups = _levelUpPopup.Get())
        co_await TaskExtensions::SafeAsync(
            popups->ShowPopUpWithResultAsync<LevelUpPopup>(LevelUpPopupData{_userSaveFile->Level()}, ct),
            PopupResult::None);
}

void WinSceneRoot::Register(eng::Engine& engine) {
    engine.Scenes().Register(Name, &WinSceneRoot::Build);
}

// Uses the pre-match layout with the coins flying the other way, then moves the parts that need
// other places. The popup controller exists only after Compose, so it is handed to the win
// controller after that.
void WinSceneRoot::Build(eng::Scene& scene) {
    RegisterRoadTemplates();
    auto& canvas = road_kit::Canvas(scene);
    auto& view = BuildVersus(canvas, "", false);
    road_kit::Balances(canvas, {0, 880});
    // The title and the opponent's card sit lower than before the match: a mission notice slides in
    // over the top of the screen (down to 650) as the match's missions count, and the title shows
    // while it does.
    auto& title = eng::RectTransform::Of(view.Title()->GetObject());
    // The title is 100 high around 580, so it spans 530 to 630 and stays just below the notice's
    // lower edge.
    title.SetAnchoredPosition({0, 580});
    title.SetSizeDelta({1000, 100});
    // The card is 330 high, so around 360 it spans 195 to 525: under the title's lower edge at 530
    // and clear of the pot, whose top is at 150.
    eng::RectTransform::Of(view.OpponentView()->GetObject()).SetAnchoredPosition({0, 360});
    // The player's card now reaches up to -255, which still leaves free the strip from -165 to
    // -225 where the chest message and the full-slots notice appear.
    eng::RectTransform::Of(view.PlayerViewOf()->GetObject()).SetAnchoredPosition({0, -420});
    // The face-off is over: no badge under the pot as it empties.
    view.VersusIcon()->SetActive(false);
    auto& animator = canvas.AddComponent<WinAnimator>();
    animator.SetView(&view);
    animator.SetSounds(road_kit::Sound("win"), road_kit::Sound("coins"));
    auto& controller = canvas.AddComponent<WinController>();
    controller.SetView(&view, &animator);
    PopupController* popups = nullptr;
    auto& root = Compose<WinSceneRoot>(scene, canvas, &popups);
    controller.SetLevelUpPopup(popups);
    root.SetController(&controller);
}

void WinSceneRoot::Construct(eng::Resolver& resolver) {
    // The session, the navigator and the save are required; the rest is optional, and StartAsync
    // skips or replaces the steps that need it.
    _sessionDataController = RefOf(resolver.Get<SessionDataController>());
    _sceneNavigator = RefOf(resolver.Get<SceneNavigator>());
    _userSaveFile = resolver.Get<UserSaveFile>();
    _eventBus = resolver.TryGet<IEventBus>();
    _remoteGlobalConfig = resolver.TryGet<RemoteGlobalConfig>();
    _adsService = resolver.TryGet<IAdsService>();
    _items = resolver.TryGet<ItemDataProvider>();
    _missions = resolver.TryGet<IMissionsSaveHandler>();
}

// Missions are credited first, before any wait, so leaving early doesn't lose them. Then come the
// payout, the level-up and the way back to the menu, with a token check after each wait.
eng::Task<> WinSceneRoot::StartAsync() {
    eng::CancellationToken token = DestroyTokenSource().Token();
    if (_adsService) _adsService->ShowBanner(Placement);
    auto session = _sessionDataController->GetData(true, false);
    // A session without a winner counts as won by the player. This is written back before the
    // result is read, so the title, the glow and the payout all agree.
    if (session->PlayerWinnerType == PlayerType::None) session->PlayerWinnerType = PlayerType::Player;
    const bool won = session->PlayerWinnerType == PlayerType::Player;
    const auto& league = session->LeagueInfo();
    // One path or the other, never both, or a match would count twice: with a mission store the
    // booked progress is settled, without one the result is posted as an event. With no event bus
    // neither happens.
    if (_eventBus && _missions) {
        // The match booked what it owes the missions; it reaches them once, here or at the next start.
        SettleOwedMissionProgress(*_userSaveFile, *_missions, *_eventBus, _items.get(), _remoteGlobalConfig.get());
    } else if (_eventBus && league) {
        // The missions of playing with a striker or pieces of a rarity read the equipped ones' rarities.
        const ProfileData& profile = _userSaveFile->Profile();
        // A skin that is not found, or a missing provider, gives an empty rarity; the event is
        // posted all the same.
        const StrikerInventoryItem* striker = _items ? _items->GetStriker(profile.strikerSkin.Value()) : nullptr;
        auto puck = _remoteGlobalConfig ? _remoteGlobalConfig->GetPuckData(profile.puckSkin.Value()) : std::nullopt;
        const std::string strikerRarity = striker ? striker->Rarity : "", puckRarity = puck ? puck->Rarity : "";
        if (won)
            _eventBus->Post(WinGameEventMessage(league->Title(), session->GameMode, strikerRarity, puckRarity));
        else
            _eventBus->Post(LoseGameEventMessage(league->Title(), session->GameMode, strikerRarity, puckRarity));
    }
    auto* controller = _winController.Get();
    if (!controller) co_return;
    controller->Setup(*session);
    // Half a second with the full pot and the empty stakes, so the player sees where the count
    // starts.
    bool going = co_await Wait(this, 500, token);
    if (!going) co_return;
    co_await controller->ShowWinner(*session, token);
    if (token.IsCancellationRequested()) co_return;
    co_await controller->ShowLevelUp(token);
    if (token.IsCancellationRequested()) co_return;
    // The ad service is handed this step to call in its own time, when this root may be gone. So
    // it captures a checked reference to the navigator and nothing of the root.
    eng::Ref<SceneNavigator> navigator = _sceneNavigator;
    auto toMenu = [navigator] {
        if (auto* n = navigator.Get()) n->ToMainMenu();
    };
    if (_adsService) {
        // The banner was put up at the start of this scene and is taken down before the
        // full-screen ad and the menu.
        _adsService->HideBanner();
        _adsService->ShowInterstitial(Placement, toMenu);
    } else {
        toMenu();
    }
}

}  // namespace carrom
