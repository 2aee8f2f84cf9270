#pragma once
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawContext.h"

struct SDL_Renderer;

namespace eng {

class Camera;
class RenderComponent;
class SceneObject;
class Sprite;
class Texture;

// The per-engine renderer: draws every frame in FramePhase::Render. World items (sprites, particles,
// canvases in camera or world space) go through the main camera, sorted by sorting layer, order in the
// layer, then hierarchy order; overlay canvases follow, by their sort order. Device textures made for
// this engine's SDL renderer are tracked here and released when the engine goes.
class RenderSystem {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Engine& GetEngine() const { return _engine; }
    // Null without a platform (logic tests).
    SDL_Renderer* Renderer() const;

    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    Camera* MainCamera() const;

    // Draws the frame now; the Render hook calls it once per frame.
    void RenderFrame();
    const RenderStats& LastFrameStats() const { return _lastStats; }

    // A soft round dot, the default picture of particles.
    const std::shared_ptr<Sprite>& DotSprite();

    void TrackTexture(Texture* texture) { _textures.insert(texture); }
    void UntrackTexture(Texture* texture) { _textures.erase(texture); }

private:
    struct Item {
        int layer;
        int order;
        int index;
        RenderComponent* component;
        float alpha;
    };
    void Collect(SceneObject& object, float alpha, int& index);

    Engine& _engine;
    HookId _hook;
    std::vector<Camera*> _cameras;
    std::vector<Item> _world;
    std::vector<Item> _overlay;
    RenderStats _lastStats;
    std::shared_ptr<Sprite> _dot;
    std::unordered_set<Texture*> _textures;
};

}  // namespace eng
