#include "framework/animations/SpriteMaterialBase.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace carrom {

void SpriteMaterialBase::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _spriteRenderer = GetObject().GetComponent<eng::SpriteRenderer>();
    if (eng::SpriteRenderer* renderer = _spriteRenderer.Get()) {
        // The renderer's own material is a copy of its shared one, made now and kept by the renderer.
        renderer->GetMaterial();
        _material = renderer->SharedMaterial();
    } else {
        _material = eng::Material::Create();  // nothing shows it, but the setters stay harmless
    }
}

eng::Material& SpriteMaterialBase::Material() {
    return *MaterialHandle();
}

const std::shared_ptr<eng::Material>& SpriteMaterialBase::MaterialHandle() {
    Initialize();
    return _material;
}

}  // namespace carrom
