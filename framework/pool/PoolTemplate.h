#pragma once
#include <functional>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace carrom {

// The key of one template's sub-pool: a template component's instance id, or a template's key.
using PoolKey = std::variant<eng::InstanceId, std::string>;

// What a pool makes its instances from, whatever their type: a key, a name for messages and a builder
// that makes one new instance under a parent (null: a root of the current scene).
class PoolTemplateBase {
public:
    using Builder = std::function<eng::Component&(eng::Transform* parent)>;

    PoolTemplateBase(PoolKey key, std::string name, Builder builder)
        : _key(std::move(key)), _name(std::move(name)), _builder(std::move(builder)) {}

    const PoolKey& Key() const { return _key; }
    const std::string& Name() const { return _name; }
    eng::Component& Build(eng::Transform* parent) const { return _builder(parent); }

private:
    PoolKey _key;
    std::string _name;
    Builder _builder;
};

// A template whose instances carry the component T. Scenes are built by code, so a template is a builder;
// either one registered under a key, or one that copies a template component kept in the scene.
template <class T>
class PoolTemplate final : public PoolTemplateBase {
public:
    using TypedBuilder = std::function<T&(eng::Transform* parent)>;

    PoolTemplate(std::string key, TypedBuilder builder)
        : PoolTemplateBase(PoolKey(key), key, Wrap(std::move(builder))) {}
    // The sub-pool goes by the template component's instance id and its object's name.
    PoolTemplate(T& templateComponent, TypedBuilder builder)
        : PoolTemplateBase(PoolKey(templateComponent.GetInstanceId()), templateComponent.GetObject().Name(),
                           Wrap(std::move(builder))) {}

private:
    static Builder Wrap(TypedBuilder builder) {
        return [builder = std::move(builder)](eng::Transform* parent) -> eng::Component& { return builder(parent); };
    }
};

}  // namespace carrom
