#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace eng {
class SpriteRenderer;
}

namespace carrom {

// Drives shader properties of the sprite renderer on its object through a private copy of the
// renderer's shared material, made when the component is created or at the first setter.
class SpriteMaterialBase : public eng::Component {
public:
    eng::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.Get(); }
    // Runs once; later calls return at once.
    virtual void Initialize();

protected:
    void OnCreated() override { Initialize(); }
    eng::Material& Material();
    const std::shared_ptr<eng::Material>& MaterialHandle();

private:
    eng::Ref<eng::SpriteRenderer> _spriteRenderer;
    std::shared_ptr<eng::Material> _material;
    bool _isInitialized = false;
};

}  // namespace carrom
