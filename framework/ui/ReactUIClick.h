#pragma once
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRouter.h"
#include "engine/input/RaycastResult.h"
#include "engine/reactive/Event.h"

namespace carrom {

// Raises OnReact for every new press on the screen (the first frame of the first touch, else the
// primary mouse button going down) unless one of the UI elements under the press is excluded. Matching
// is by the hit object itself, not its parents, so every element that must not react is listed: the
// panel and each of its children that take touches. The list is read once, when the component is
// created; give it to the constructor or add to it before then.
class ReactUIClick final : public eng::Component {
public:
    ReactUIClick() = default;
    explicit ReactUIClick(std::vector<eng::Ref<eng::SceneObject>> notReactObjects)
        : _notReactObjects(std::move(notReactObjects)) {}

    eng::Event<>& OnReact() { return _onReact; }
    void AddNotReactObject(eng::SceneObject& object) { _notReactObjects.emplace_back(&object); }

    // The UI event system that finds what lies under a press; null while the engine has none.
    eng::PointerRouter* EventSystem();

protected:
    void OnCreated() override;
    void OnUpdate() override;

private:
    void Test(eng::Vec2 screenPosition);

    eng::Event<> _onReact;
    std::vector<eng::Ref<eng::SceneObject>> _notReactObjects;
    std::unordered_set<eng::InstanceId> _notReactObjectHash;
    eng::PointerRouter* _eventSystem = nullptr;
    std::vector<eng::RaycastResult> _hits;  // reused from press to press
};

}  // namespace carrom
