#pragma once
#include <cstdint>
#include <memory>
#include <random>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Sprite.h"

namespace eng {

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float size = 0.1f;  // diameter in world units
    Color color;
    float rotation = 0;  // degrees
    float lifetime = 0;  // 0: lives until replaced or cleared
    float remainingLifetime = 0;
};

enum class ParticleSpace { Local, World };
enum class ParticleStopAction { None, Disable, Destroy };

// Particles drawn as sprites. Either handed their particles by code (SetParticles, each particle as
// the caller set it, kept until replaced), or emitting on their own: a burst at Play and/or a rate,
// each particle flying off at a random angle and speed, falling with gravity and fading out.
// A one-shot effect is a non-looping burst; its stop action may disable or destroy the object after.
class ParticleSystem : public RenderComponent {
public:
    struct EmitterSettings {
        float duration = 1;  // seconds of emission per play
        bool looping = false;
        int burstCount = 0;  // emitted at the start of each play cycle
        float rate = 0;      // particles per second while emitting
        float startLifetime = 1;
        float startSpeedMin = 1, startSpeedMax = 2;
        float startSize = 0.2f;
        Color startColor;
        float spreadDegrees = 360;    // around the emission direction
        float directionDegrees = 90;  // 90 is up
        Vec2 gravity{0, 0};
        bool fadeOut = true;
        int maxParticles = 500;
    };

    EmitterSettings& Settings() { return _settings; }
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    ParticleSpace SimulationSpace() const { return _space; }
    void SetSimulationSpace(ParticleSpace space) { _space = space; }
    ParticleStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleStopAction action) { _stopAction = action; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    void SetSeed(uint32_t seed) { _random.seed(seed); }

    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    // Playing, or still showing particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    void Emit(int count);

    std::span<const Particle> Particles() const { return _particles; }
    size_t ParticleCount() const { return _particles.size(); }
    void SetParticles(std::span<const Particle> particles) { _particles.assign(particles.begin(), particles.end()); }

    void Draw(DrawContext& context, float alpha) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Particle MakeParticle();

    EmitterSettings _settings;
    std::shared_ptr<Sprite> _sprite;
    ParticleSpace _space = ParticleSpace::Local;
    ParticleStopAction _stopAction = ParticleStopAction::None;
    bool _playOnAwake = false;
    bool _playing = false;
    float _elapsed = 0;
    float _emitCarry = 0;
    std::vector<Particle> _particles;
    std::mt19937 _random{12345u};
};

}  // namespace eng
