#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "match/striker/AimRenderer.h"
#include "match/striker/StrikerGameConfig.h"

namespace carrom {

// A dotted line through the striker along the aim: the dots behind it (on the finger's side) show the
// pull, the dots ahead the path, longer with the pull and the striker's aim level and thinning out
// towards its end.
class ParticleDotRenderer final : public AimRenderer {
public:
    struct ParticlesConfig {
        eng::Color color;
    };

    void SetConfig(std::shared_ptr<const StrikerGameConfig> config) {
        if (config) _config = std::move(config);
    }
    void SetFrontParticles(ParticlesConfig front) { _frontParticles = front; }
    void SetBackParticles(ParticlesConfig back) { _backParticles = back; }
    int ParticlesCount() const { return _particlesCount; }
    void SetParticlesCount(int count) { _particlesCount = count; }
    void SetStepDistance(float distance) { _stepDistance = distance; }
    void SetSize(float size) { _size = size; }
    void SetFrontAdditionalLength(float length) { _frontAdditionalLength = length; }
    void SetEndScaleLength(float length) { _endScaleLength = length; }
    // The square (world units) the dots stay inside; a half size of 0 leaves them unbounded.
    void SetBounds(eng::Vec2 centre, float halfSize) {
        _boundsCentre = centre;
        _boundsHalfSize = halfSize;
    }

    void Initialize() override;
    void SetMagnitude(float magnitude, float multiplier) override;
    void SetDirection(eng::Vec2 direction) override;

    const std::vector<eng::Particle>& Particles() const { return _particles; }

private:
    // Sizes every dot for the pull, the aim and the bounds, and hands them to the particle system.
    void Layout();

    std::shared_ptr<const StrikerGameConfig> _config = std::make_shared<StrikerGameConfig>();
    ParticlesConfig _frontParticles;
    ParticlesConfig _backParticles;
    int _particlesCount = 30;
    float _stepDistance = 0.1f;
    float _size = 0.2f;
    float _frontAdditionalLength = 2;
    float _endScaleLength = 0.5f;
    eng::Vec2 _boundsCentre{0, 0};
    float _boundsHalfSize = 0;
    float _magnitude = 0;
    eng::Ref<eng::ParticleSystem> _particleSystem;
    std::vector<eng::Particle> _particles;
};

}  // namespace carrom
