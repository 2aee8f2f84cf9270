/*
 * Lays a fixed row of dots along the local x axis once, and from then on changes only their sizes.
 * Initialize sets positions and colours; SetMagnitude and SetDirection each take in a new aim and
 * run Layout, which gives hidden dots size zero and hands the whole list to the particle system.
 * Initialize has to come first, since until then the list is empty and no particle system is held.
 */
#include "match/striker/ParticleDotRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace carrom {

namespace {

// Particle colours are stored in bytes, as the particle system keeps them.
float ToByteChannel(float value) {
    // Clamps first, then snaps to the nearest of 256 steps: 0.3 becomes 76.5, rounds to a whole
    // number and is divided back by 255.
    return std::nearbyint(eng::Clamp01(value) * 255.0f) / 255.0f;
}

eng::Color ToParticleColor(eng::Color color) {
    return {ToByteChannel(color.r), ToByteChannel(color.g), ToByteChannel(color.b), ToByteChannel(color.a)};
}

// The last dot of the line is drawn at this fraction of its size.
constexpr float EndScale = 0.4f;

}  // namespace

void ParticleDotRenderer::Initialize() {
    _particleSystem = GetObject().GetComponent<eng::ParticleSystem>();
    float maxDrag = _config->MaxDragDistance();
    _particles.assign(static_cast<size_t>(std::max(0, _particlesCount)), eng::Particle{});
    for (size_t i = 0; i < _particles.size(); ++i) {
        eng::Particle& particle = _particles[i];
        // The row starts at the full pull behind the striker. With a step of 0.1 and a maximum
        // drag of 1, dot 0 sits at -1, dot 10 at about 0 and dot 29 at about 1.9.
        float x = _stepDistance * static_cast<float>(i) - maxDrag;
        particle.position = {x, 0, 0};
        particle.size = _size;
        particle.color = ToParticleColor(x < 0 ? _backParticles.color : _frontParticles.color);
    }
    if (eng::ParticleSystem* system = _particleSystem.Get()) system->SetParticles(_particles);
}

void ParticleDotRenderer::SetMagnitude(float magnitude, float /*multiplier*/) {
    _magnitude = magnitude;
    Layout();
}

void ParticleDotRenderer::SetDirection(eng::Vec2 direction) {
    // Layout tests world positions through the transform, so it runs again after the base class
    // has taken the direction.
    AimRenderer::SetDirection(direction);
    Layout();
}

void ParticleDotRenderer::Layout() {
    const float magnitude = _magnitude;
    float length = _frontAdditionalLength + magnitude + _config->GetAimDistance(AimLevel());
    float scaleStart = length - _endScaleLength;
    // A dot is drawn only when the whole of it lies on the board.
    const float inside = _boundsHalfSize - _size / 2;
    auto onBoard = [&](const eng::Particle& particle) {
        if (_boundsHalfSize <= 0) return true;
        const eng::Vec3 at = GetTransform().TransformPoint(particle.position);
        return std::fabs(at.x - _boundsCentre.x) <= inside && std::fabs(at.y - _boundsCentre.y) <= inside;
    };
    for (eng::Particle& particle : _particles) {
        float x = particle.position.x;
        if (x < 0) {
            // A pull of 0.55 shows the dot at -0.5 and hides the one at -0.6.
            particle.size = std::fabs(x) < magnitude && onBoard(particle) ? _size : 0;
            continue;
        }
        float size = x < length && onBoard(particle) ? _size : 0;
        // The divisor equals _endScaleLength, so it is positive here. With length 3 and an end
        // stretch of 0.5, a dot at 2.75 is halfway through and keeps 1 - 0.6 * 0.5 = 0.7 of its
        // size.
        if (size > 0 && x > scaleStart && _endScaleLength > 0)
            size *= 1 - (1 - EndScale) * (x - scaleStart) / (length - scaleStart);
        particle.size = size;
    }
    if (eng::ParticleSystem* system = _particleSystem.Get()) system->SetParticles(_particles);
}

}  // namespace carrom
