#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace eng {
class Image;
}

namespace carrom {

// Drives shader properties of the UI image on its object through a private copy of the image's
// material, so images that share the material asset stay as they were. The copy is made when the
// component is created, or at the first setter if that comes earlier.
class ImageMaterialBase : public eng::Component {
public:
    eng::Image* Image() const { return _image.Get(); }
    // Runs once; later calls return at once.
    virtual void Initialize();

protected:
    void OnCreated() override { Initialize(); }
    eng::Material& Material();
    const std::shared_ptr<eng::Material>& MaterialHandle();

private:
    eng::Ref<eng::Image> _image;
    std::shared_ptr<eng::Material> _material;
    bool _isInitialized = false;
};

}  // namespace carrom
