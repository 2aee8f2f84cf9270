/*
 * Runs a particle emitter: each update emits, then moves and ages the particles, removes the
 * expired ones and, once nothing is left, carries out the stop action. Play, the rate and looping
 * all add particles through Emit, which holds the cap, while SetParticles in the header replaces
 * the list directly.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"

namespace eng {

void ParticleSystem::OnStart() {
    if (_playOnAwake) Play();
}

// Restarts the clock but leaves particles already out in place; they count towards the cap of the
// new burst.
void ParticleSystem::Play() {
    _playing = true;
    _elapsed = 0;
    _emitCarry = 0;
    Emit(_settings.burstCount);
}

void ParticleSystem::Stop() {
    _playing = false;
}

Particle ParticleSystem::MakeParticle() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float angle = (_settings.directionDegrees + (unit(_random) - 0.5f) * _settings.spreadDegrees) * Deg2Rad;
    float speed = Lerp(_settings.startSpeedMin, _settings.startSpeedMax, unit(_random));
    Particle p;
    // World particles are born where the emitter stands and do not follow it; local ones start at
    // the origin and get the object's matrix in Draw.
    p.position = _space == ParticleSpace::World ? GetTransform().Position() : Vec3{};
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    p.size = _settings.startSize;
    p.color = _settings.startColor;
    // The floor keeps an emitted particle from having lifetime 0, which would make it live until
    // replaced.
    p.lifetime = p.remainingLifetime = std::max(0.001f, _settings.startLifetime);
    return p;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && int(_particles.size()) < _settings.maxParticles; ++i)
        _particles.push_back(MakeParticle());
}

void ParticleSystem::OnUpdate() {
    float dt = Time::DeltaTime();
    if (_playing) {
        _elapsed += dt;
        if (_settings.rate > 0) {
            // The fraction is carried over: a rate of 20 with frames of 0.125 s gives 2.5, so 2
            // now and 3 in the next frame.
            _emitCarry += _settings.rate * dt;
            int n = int(_emitCarry);
            _emitCarry -= float(n);
            Emit(n);
        }
        if (_elapsed >= _settings.duration) {
            if (_settings.looping) {
                // Keeps the overshoot, so cycles do not drift: 1.25 s into a 1 s cycle restarts at
                // 0.25.
                _elapsed = std::fmod(_elapsed, std::max(0.001f, _settings.duration));
                Emit(_settings.burstCount);
            } else {
                _playing = false;
            }
        }
    }
    // Read before the removal, so the stop action runs in the frame that the last particle
    // expires, not for an emitter that was already empty.
    bool hadParticles = !_particles.empty();
    for (auto& p : _particles) {
        if (p.lifetime <= 0) continue;  // handed in by code: stays as set
        p.remainingLifetime -= dt;
        p.velocity.x += _settings.gravity.x * dt;
        p.velocity.y += _settings.gravity.y * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.lifetime > 0 && p.remainingLifetime <= 0; });
    if (hadParticles && !IsAlive()) {
        if (_stopAction == ParticleStopAction::Disable) GetObject().SetActive(false);
        if (_stopAction == ParticleStopAction::Destroy) GetObject().Destroy();
    }
}

void ParticleSystem::Draw(DrawContext& context, float alpha) {
    if (_particles.empty()) return;
    const Sprite* sprite = _sprite ? _sprite.get() : context.System().DotSprite().get();
    Mat4 local = GetTransform().LocalToWorldMatrix();
    for (auto& p : _particles) {
        Color c = p.color;
        c.a *= alpha;
        if (_settings.fadeOut && p.lifetime > 0) c.a *= Clamp01(p.remainingLifetime / p.lifetime);
        Mat4 place = Mat4::TRS(p.position, {0, 0, p.rotation}, {1, 1, 1});
        Mat4 m = _space == ParticleSpace::Local ? local * place : place;
        float h = p.size * 0.5f;
        context.DrawSprite(sprite, m, {-h, -h, p.size, p.size}, {0, 0, 1, 1}, c, nullptr);
    }
}

}  // namespace eng
