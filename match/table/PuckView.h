#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "match/rules/PuckType.h"

namespace eng {
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace eng

namespace carrom {

class PuckPhysics;
struct PuckPhysicsTemplate;

// One piece on screen, owner of its physics body. The body is a separate object that the simulation
// moves; the view follows the recorded frames during a replay and is where the body is put back when
// the piece is reset.
class PuckView : public eng::Component {
public:
    using SpriteList = std::vector<eng::Ref<eng::SpriteRenderer>>;
    using ObjectList = std::vector<eng::Ref<eng::SceneObject>>;

    PuckType Type() const { return _puckType; }
    void SetType(PuckType type) { _puckType = type; }
    const std::shared_ptr<const PuckPhysicsTemplate>& GetPuckPhysicsTemplate() const { return _puckPhysicsTemplate; }
    void SetPuckPhysicsTemplate(std::shared_ptr<const PuckPhysicsTemplate> bodyTemplate) {
        _puckPhysicsTemplate = std::move(bodyTemplate);
    }
    // The renderers of the piece's face (its skin).
    const SpriteList& MainSprites() const { return _mainSprites; }
    void SetMainSprites(SpriteList sprites) { _mainSprites = std::move(sprites); }
    // Every renderer of the piece, faded together.
    const SpriteList& AllSprites() const { return _allSprites; }
    void SetAllSprites(SpriteList sprites) { _allSprites = std::move(sprites); }
    // Darkens the piece while it falls into a pocket.
    eng::SpriteRenderer* ShadeLayer() const { return _shadeLayer.Get(); }
    void SetShadeLayer(eng::SpriteRenderer* shade);
    eng::SpriteRenderer* ShadowLayer() const { return _shadowLayer.Get(); }
    void SetShadowLayer(eng::SpriteRenderer* shadow);
    void SetDefaultLayerObjects(ObjectList objects) { _defaultLayerObjects = std::move(objects); }
    void SetSingleLayerObjects(ObjectList objects) { _singleLayerObjects = std::move(objects); }

    PuckPhysics* Physics() const { return _physics.Get(); }
    float Radius() const { return _radius; }
    // False once a pocket has captured the piece, until it is reset.
    bool IsActive() const;

    // Makes the body from the template under `parent`, named after this view, at the view's place.
    PuckPhysics& SetupPhysics(eng::SceneObject* parent);
    void SetSprite(std::shared_ptr<eng::Sprite> sprite, bool isSingleLayer);
    // The face the piece shows now, or none.
    std::shared_ptr<eng::Sprite> MainSprite() const;
    eng::Sequence ShowTween(float duration);
    eng::Sequence HideTween(float duration);
    void SetPhysicsEnabled(bool value);
    // The body at the view's place with the shot's velocity (world units per second).
    void SetupPhysicsForTurn(eng::Vec2 velocity);
    void ApplyHit(int hitLayer);
    // Back to normal after a capture or a hide: full size, white, shown, its body here and in play.
    void ResetPuck();

private:
    eng::Sequence FadeAll(eng::Sequence sequence, float alpha, float duration);

    PuckType _puckType = PuckType::None;
    std::shared_ptr<const PuckPhysicsTemplate> _puckPhysicsTemplate;
    SpriteList _mainSprites;
    SpriteList _allSprites;
    eng::Ref<eng::SpriteRenderer> _shadeLayer;
    eng::Ref<eng::SpriteRenderer> _shadowLayer;
    ObjectList _defaultLayerObjects;
    ObjectList _singleLayerObjects;
    eng::Ref<PuckPhysics> _physics;
    float _radius = 0;
};

}  // namespace carrom
