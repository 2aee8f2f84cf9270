/*
 * Reads the pieces of an arrangement off a scene hierarchy into a plain record. The static
 * overload builds a temporary instance of a template, lets the component on its root do the
 * reading, and destroys the instance again.
 */
#include "match/table/ArrangementJson.h"

#include <stdexcept>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "framework/serialize/JsonTextSerializer.h"
#include "match/table/ArrangementPieces.h"

namespace carrom {

ArrangementData ArrangementJson::GetArrangementData() {
    ArrangementData data;
    data.id = GetObject().Name();
    for (PuckView* view : ArrangementPieces(GetObject())) {
        eng::Vec3 local = view->GetTransform().LocalPosition();
        data.pucks.push_back({view->GetObject().Name(), local.x, local.y});
    }
    _json = ToJson(data);
    return data;
}

ArrangementData ArrangementJson::GetArrangementData(const eng::Template& arrangementTemplate) {
    auto& holder = eng::SceneObject::Create("ArrangementReader");
    // Has to come before Instantiate, so that the pieces are created under an inactive parent.
    holder.SetActive(false);
    eng::SceneObject& root = arrangementTemplate.Instantiate(&holder);
    auto* json = root.GetComponent<ArrangementJson>();
    if (!json) {
        // The instance is a child of the holder, so it goes with it, here and after a successful
        // read.
        holder.Destroy();
        throw std::invalid_argument("The template \"" + arrangementTemplate.Key() + "\" is no arrangement");
    }
    ArrangementData data = json->GetArrangementData();
    holder.Destroy();
    return data;
}

std::string ArrangementJson::ToJson(const ArrangementData& data) {
    return JsonTextSerializer().Serialize(data);
}

}  // namespace carrom
