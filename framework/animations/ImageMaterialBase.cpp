#include "framework/animations/ImageMaterialBase.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace carrom {

void ImageMaterialBase::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    _image = GetObject().GetComponent<eng::Image>();
    if (eng::Image* image = _image.Get()) {
        // The image's own material is a copy of the one it had, made now and kept by the image.
        image->GetMaterial();
        _material = image->SharedMaterial();
    } else {
        _material = eng::Material::Create();  // nothing shows it, but the setters stay harmless
    }
}

eng::Material& ImageMaterialBase::Material() {
    return *MaterialHandle();
}

const std::shared_ptr<eng::Material>& ImageMaterialBase::MaterialHandle() {
    Initialize();
    return _material;
}

}  // namespace carrom
