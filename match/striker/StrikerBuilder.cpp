/*
 * Creates the objects and components of a striker, its guides, its baseline and its slider, sets
 * their values from the scene config and wires them to each other. Both strikers go through the
 * shared BuildStriker, which adds the guides through BuildGuides; the player's then gets a touch
 * area and input on top. Baselines and slider are built apart and are not joined to a controller
 * here: its Construct does that later.
 */
#include "match/striker/StrikerBuilder.h"

#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/input/WorldHitArea.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "framework/animations/SpriteGradientMap.h"
#include "framework/animations/SpriteUVScroll.h"
#include "framework/core/InteractiveObject.h"
#include "match/striker/AimController.h"
#include "match/striker/ArrowRenderer.h"
#include "match/striker/CircleRenderer.h"
#include "match/striker/OpponentStrikerController.h"
#include "match/striker/OverlapState.h"
#include "match/striker/ParticleDotRenderer.h"
#include "match/striker/PlayerInputModule.h"
#include "match/striker/PlayerStrikerController.h"
#include "match/striker/PositionStrikerModule.h"
#include "match/striker/PowerView.h"
#include "match/striker/SliderStrikerModule.h"
#include "match/striker/SliderView.h"
#include "match/striker/StrikerAnimator.h"
#include "match/striker/StrikerGameConfig.h"
#include "match/striker/StrikerLine.h"
#include "match/striker/StrikerView.h"
#include "match/table/GameConstants.h"
#include "match/table/PhysicsFrameRecorder.h"
#include "match/table/PuckPhysicsTemplate.h"

namespace carrom {

namespace {

// Makes a child object of `parent` with a sprite renderer on it. The sprite may be null, as it is
// for the emblem, whose picture comes later with a skin.
eng::SpriteRenderer& Renderer(eng::SceneObject& parent, std::string name, std::shared_ptr<eng::Sprite> sprite,
                              int order) {
    auto& object = eng::SceneObject::Create(std::move(name), &parent);
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

// The arrow grows from the striker's centre forward, so its picture hangs from its left edge.
std::shared_ptr<eng::Sprite> FromLeftEdge(const std::shared_ptr<eng::Sprite>& sprite) {
    // Missing art stays missing: the renderer is then given a null sprite.
    if (!sprite) return nullptr;
    // Same texture, rectangle and scale; only the pivot changes, to the middle of the left edge.
    // Widening the arrow then moves its tip alone, while its tail stays at the striker's centre.
    return eng::Sprite::Create(sprite->GetTexture(), sprite->TextureRect(), {0, 0.5f}, sprite->PixelsPerUnit());
}

// Makes a UI child with a centred pivot. With equal anchors `size` is the element's real size;
// with anchors set apart it is added to the stretch between them, so a negative value shrinks the
// element.
eng::RectTransform& Element(std::string name, eng::SceneObject& parent, eng::Vec2 anchorMin, eng::Vec2 anchorMax,
                            eng::Vec2 position, eng::Vec2 size) {
    auto& object = eng::SceneObject::Create(std::move(name), &parent);
    auto& rect = eng::RectTransform::Of(object);
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

}  // namespace

// A null game config is replaced by a default one, so the aim controller and the dots have one to
// share. The body template gets no such default and may stay null.
StrikerBuilder::StrikerBuilder(StrikerSceneConfig config, std::shared_ptr<StrikerGameConfig> gameConfig,
                               std::shared_ptr<const PuckPhysicsTemplate> strikerBody, StrikerArt art)
    : _config(std::move(config)),
      _gameConfig(gameConfig ? std::move(gameConfig) : std::make_shared<StrikerGameConfig>()),
      _strikerBody(std::move(strikerBody)),
      _art(std::move(art)) {}

PlayerStrikerController& StrikerBuilder::BuildPlayerStriker(eng::SceneObject* parent,
                                                            PhysicsFrameRecorder* recorder) const {
    auto& controller = BuildStriker<PlayerStrikerController>(parent, "PlayerStriker", _config.player, recorder);
    // Touch area and input go on the view's object, not on the controller's root, so the area
    // travels with the striker as it slides along the baseline.
    eng::SceneObject& view = controller.StrikerView().GetObject();
    auto& touchArea = view.AddComponent<eng::WorldHitArea>();
    touchArea.SetCircle(_config.touchRadius);
    auto& input = view.AddComponent<PlayerInputModule>();
    input.SetCollider(touchArea);
    controller.SetInputModule(input);
    return controller;
}

OpponentStrikerController& StrikerBuilder::BuildOpponentStriker(eng::SceneObject* parent,
                                                                PhysicsFrameRecorder* recorder) const {
    return BuildStriker<OpponentStrikerController>(parent, "OpponentStriker", _config.opponent, recorder);
}

// The steps common to both sides; `T` is the side's controller. The modules and the animator sit
// on the root beside the controller, while the emblem, the overlap state and the guides belong to
// the view below it.
template <class T>
T& StrikerBuilder::BuildStriker(eng::SceneObject* parent, const char* name, const StrikerSceneConfig::Side& side,
                                PhysicsFrameRecorder* recorder) const {
    auto& root = eng::SceneObject::Create(name, parent);
    auto& controller = root.AddComponent<T>();
    auto& sliderModule = root.AddComponent<SliderStrikerModule>();
    auto& positionModule = root.AddComponent<PositionStrikerModule>();
    positionModule.SetSliderModule(sliderModule);
    positionModule.SetMoveDuration(_config.moveDuration);
    auto& animator = root.AddComponent<StrikerAnimator>();
    animator.SetShowOffset(side.showOffset);
    animator.SetDuration(_config.showDuration);

    PieceBuilder pieces(nullptr, _strikerBody, _art.piece);
    // The striker is built halfway between the ends of its side: ends at x = -2 and x = 2 put it
    // at x = 0. This agrees with the slider module's starting value of 0.5.
    eng::Vec3 middle = (side.left + side.right) * 0.5f;
    auto& view =
        pieces.BuildView<StrikerView>(&root, std::string(GameConstants::StrikerId), PuckType::Striker, middle.XY());
    std::vector<eng::SpriteRenderer*> layers;
    // Collected before the emblem and the guides exist, so only the piece's own layers are
    // shifted; the later ones take their sorting orders from the config as they are. Each layer
    // gets the same offset, which keeps their order among themselves: with an offset of 10, layers
    // 1 and 2 become 11 and 12.
    view.GetObject().GetComponentsInChildren(layers, true);
    for (eng::SpriteRenderer* layer : layers)
        layer->SetSortingOrder(layer->SortingOrder() + _config.strikerSortingOffset);

    // The emblem sits on the striker's face and turns about its own centre.
    auto& emblemRenderer = Renderer(view.GetObject(), "Power", nullptr, _config.emblemSortingOrder);
    emblemRenderer.SetSize({_config.emblemSize, _config.emblemSize});
    auto& power = emblemRenderer.GetObject().AddComponent<PowerView>();
    power.SetSpriteRenderer(emblemRenderer);
    power.SetFadeDuration(_config.emblemFadeDuration);
    power.SetRotateDuration(_config.emblemRotateDuration);
    view.SetPowerView(power);

    auto& overlap = view.GetObject().AddComponent<OverlapState>();
    overlap.SetColor(_config.overlapColor);
    overlap.SetAlpha(_config.overlapAlpha);
    overlap.SetDuration(_config.overlapDuration);
    view.SetStates({&overlap});

    // A child of the view, so the guides start from the striker wherever it stands.
    auto& aim = eng::SceneObject::Create("Aim", &view.GetObject()).AddComponent<AimController>();
    aim.SetConfig(_gameConfig);
    aim.SetLerpDuration(_config.lerpDuration);
    BuildGuides(aim);

    // The controller's getters throw while a part is not wired, so these come before the
    // controller is handed out and its Initialize can be called.
    controller.SetStrikerView(view);
    controller.SetAimController(aim);
    controller.SetPositionModule(positionModule);
    controller.SetSliderModule(sliderModule);
    controller.SetPuckPhysicsTemplate(_strikerBody);
    controller.SetAnimator(animator);
    // Without a recorder the striker can still be placed and aimed, but a release with enough
    // force throws until one is set.
    if (recorder) controller.SetPhysicsFrameRecorder(*recorder);
    return controller;
}

// Builds the three guides under the aim's object and hands them over as its renderers. They stack
// upward from the configured order: with 5, the circle is drawn at 5, the arrow at 6 and the dots
// at 7.
void StrikerBuilder::BuildGuides(AimController& aim) const {
    eng::SceneObject& root = aim.GetObject();
    int order = _config.aimSortingOrder;

    auto& arrowSprite = Renderer(root, "Arrow", FromLeftEdge(_art.arrow), order + 1);
    // Zero length but full thickness: the arrow shows nothing until it is given a length.
    arrowSprite.SetSize({0, _config.arrowThickness});
    auto& scroll = arrowSprite.GetObject().AddComponent<SpriteUVScroll>();
    auto& gradient = arrowSprite.GetObject().AddComponent<SpriteGradientMap>();
    // The gradient starts from the colour that SetColors below gives as the low end.
    gradient.SetBotColor(_config.arrowMinColor);
    auto& arrow = arrowSprite.GetObject().AddComponent<ArrowRenderer>();
    arrow.SetSpriteRenderers({&arrowSprite});
    arrow.SetSpriteUVScroll(scroll);
    arrow.SetSpriteGradientMap(gradient);
    arrow.SetColors(_config.arrowMinColor, _config.arrowMaxColor);

    auto& circleSprite = Renderer(root, "Circle", _art.circle, order);
    circleSprite.SetColor(_config.circleColor);
    // No size yet, so the circle is not seen before there is an aim.
    circleSprite.SetSize({0, 0});
    auto& circle = circleSprite.GetObject().AddComponent<CircleRenderer>();
    circle.SetSpriteRenderer(circleSprite);

    auto& dotsObject = eng::SceneObject::Create("Dots", &root);
    auto& particles = dotsObject.AddComponent<eng::ParticleSystem>();
    particles.SetSprite(_art.dot);
    particles.SetSortingOrder(order + 2);
    // Dots are placed relative to this object and so follow the striker.
    particles.SetSimulationSpace(eng::ParticleSpace::Local);
    particles.SetPlayOnAwake(false);
    // With no rate, no burst and no play on awake, the system emits nothing by itself; the dots
    // come from the dot renderer, which has its own count.
    particles.Settings().rate = 0;
    particles.Settings().burstCount = 0;
    auto& dots = dotsObject.AddComponent<ParticleDotRenderer>();
    dots.SetConfig(_gameConfig);
    dots.SetFrontParticles({_config.frontDotColor});
    dots.SetBackParticles({_config.backDotColor});
    dots.SetParticlesCount(_config.dotCount);
    dots.SetStepDistance(_config.dotStep);
    dots.SetSize(_config.dotSize);
    dots.SetFrontAdditionalLength(_config.dotFrontAdditionalLength);
    dots.SetEndScaleLength(_config.dotEndScaleLength);
    dots.SetBounds(_config.boardCentre, _config.boardHalfSize);

    aim.SetAimRenderers({&arrow, &circle, &dots});
}

// Any side other than the opponent gets the player's ends. They are the same config ends from
// which BuildStriker takes the middle, so line and striker match.
StrikerLine& StrikerBuilder::BuildStrikerLine(eng::SceneObject* parent, PlayerType side) const {
    const StrikerSceneConfig::Side& ends = side == PlayerType::Opponent ? _config.opponent : _config.player;
    auto& object = eng::SceneObject::Create(side == PlayerType::Opponent ? "OpponentLine" : "PlayerLine", parent);
    auto& left = eng::SceneObject::Create("Left", &object);
    left.GetTransform().SetPosition(ends.left);
    auto& right = eng::SceneObject::Create("Right", &object);
    right.GetTransform().SetPosition(ends.right);
    auto& line = object.AddComponent<StrikerLine>();
    line.SetEnds(left, right);
    return line;
}

SliderView& StrikerBuilder::BuildSliderView(eng::SceneObject& canvasParent) const {
    // Both anchors are the bottom centre of the parent, so the position is measured from there and
    // the size does not depend on the parent's width.
    auto& rect =
        Element("StrikerSlider", canvasParent, {0.5f, 0}, {0.5f, 0}, _config.sliderPosition, _config.sliderSize);
    eng::SceneObject& object = rect.GetObject();
    auto& track = object.AddComponent<eng::Image>();
    track.SetSprite(_art.sliderTrack);
    track.SetColor(_config.sliderTrackColor);

    // The handle stays inside the track: its centre runs from half a handle in from either end.
    float inset = _config.sliderHandleSize * 0.5f;
    // Stretched over the whole track, then narrowed by one handle width. With a track 400 wide and
    // a handle of 60, the inset is 30, the area is 340 wide and the handle's centre runs from 30
    // to 370.
    auto& area = Element("HandleSlideArea", object, {0, 0}, {1, 1}, {}, {-2 * inset, 0});
    auto& handleRect = Element("Handle", area.GetObject(), {0, 0.5f}, {0, 0.5f}, {},
                               {_config.sliderHandleSize, _config.sliderHandleSize});
    auto& handle = handleRect.GetObject().AddComponent<eng::Image>();
    handle.SetPreserveAspect(true);
    // The handle shows the striker it moves, from the first frame on.
    if (_art.piece.faceSprite) handle.SetSprite(_art.piece.faceSprite(PuckType::Striker));

    auto& emblemRect = Element("Power", handleRect.GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                               {_config.sliderEmblemSize, _config.sliderEmblemSize});
    auto& emblem = emblemRect.GetObject().AddComponent<eng::Image>();
    // The emblem lies on top of the handle and must not catch the touches meant for the slider.
    emblem.SetRaycastTarget(false);
    auto& power = emblemRect.GetObject().AddComponent<PowerView>();
    power.SetImage(emblem);
    power.SetFadeDuration(_config.emblemFadeDuration);
    power.SetRotateDuration(_config.emblemRotateDuration);

    // The finger-down notice comes before the value jumps under the finger.
    auto& interactive = object.AddComponent<InteractiveObject>();
    auto& slider = object.AddComponent<eng::Slider>();
    // The range 0 to 1 is the baseline fraction the slider module works with, so the value needs
    // no conversion.
    slider.SetMinValue(0);
    slider.SetMaxValue(1);
    slider.SetHandleRect(&handleRect);
    slider.SetTargetGraphic(&handle);
    // The middle, equal to the slider module's own starting value, so handle and striker agree
    // before the first placing.
    slider.SetValueWithoutNotify(0.5f);

    auto& view = object.AddComponent<SliderView>();
    view.Setup(slider, handle, power, interactive);
    return view;
}

}  // namespace carrom
