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
    void UntrackTexture(Texture* texture);
    // The software renderer scales, turns and blends a copy into temporary pictures on every draw; an
    // upright, unflipped draw of the same part at the same size reuses one scaled the same way instead,
    // drawn unscaled. Null when it cannot be made.
    SDL_Texture* ScaledCopy(Texture& source, const SDL_Rect& part, int width, int height);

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
    struct ScaledEntry {
        Texture* source;
        uint64_t version;
        SDL_Rect part;
        int width, height;
        SDL_Texture* device;
        uint64_t lastFrame;
    };
    std::vector<ScaledEntry> _scaled;
    uint64_t _frame = 0;
    void DropScaled(Texture* source);  // all of one source, or the ones not drawn lately for null
};

}  // namespace eng
