/*
 * Turns a request for a type and id into an object. Resolve searches the bindings from the asked
 * container up through its parents, and the owner of the match runs Provide, which serves a cached
 * single or calls the provider's source. Frames of the objects being made pile up in the root
 * container, so error messages can span scene and project. Objects that need later care go into
 * _made, which Finish walks forwards for Initialize and Dispose walks backwards. Bind first, then
 * Finish, then Dispose; after that Resolve throws.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ResolveException.h"
#include "engine/di/TypeName.h"
#include "engine/log/Log.h"

namespace eng {
namespace {

std::string Describe(std::type_index type, std::string_view id) {
    if (id.empty()) return TypeName(type) + " without id";
    return TypeName(type) + " with id \"" + std::string(id) + "\"";
}

ResolveException NoSource(const detail::Binding& binding) {
    return ResolveException("The binding for " + Describe(binding.contract, binding.id) + " to " +
                                TypeName(binding.provider->concrete) +
                                " does not say how to make it: give To, FromInstance, FromComponent, FromFactory"
                                " or FromNewComponentOnNewObject",
                            binding.contract, binding.id);
}

}  // namespace

// Marks a provider as being made while its object is built, so that a cycle fails with the path
// instead of recursing until the stack runs out.
class Container::FrameGuard {
public:
    // Compares providers, not contracts, so a cycle through two interfaces of one provider is
    // still found. With A, B and C in the making and C asking for B, the search stops at B and the
    // path reads B -> C -> B, leaving A out. When this throws, nothing has been pushed and the
    // destructor does not run, so the stack stays balanced.
    FrameGuard(Container& root, const detail::Binding& binding) : _root(root) {
        const detail::Provider* provider = binding.provider.get();
        auto first = std::find_if(root._resolving.begin(), root._resolving.end(),
                                  [&](const Frame& frame) { return frame.provider == provider; });
        if (first != root._resolving.end()) {
            std::string path;
            for (auto it = first; it != root._resolving.end(); ++it) path += TypeName(it->type) + " -> ";
            throw ResolveException("Circular dependency: " + path + TypeName(provider->concrete), binding.contract,
                                   binding.id);
        }
        root._resolving.push_back({provider, provider->concrete});
    }
    ~FrameGuard() { _root._resolving.pop_back(); }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    Container& _root;
};

Container::Container(Container* parent) : _parent(parent) {}

// Destructors are noexcept by default, so a std::exception leaving Dispose would terminate the
// program; it is logged instead.
Container::~Container() {
    try {
        Dispose();
    } catch (const std::exception& e) {
        EngineLog::Exception(e);
    }
}

Container& Container::Root() {
    Container* container = this;
    while (container->_parent) container = container->_parent;
    return *container;
}

// Still passes while Dispose runs, because _disposed is set near its very end, so dispose hooks
// can resolve.
void Container::EnsureOpen() const {
    if (_disposed) throw std::logic_error("the container was disposed with its context");
}

void Container::AddBinding(std::shared_ptr<detail::Binding> binding) {
    _bindings.push_back(std::move(binding));
}

bool Container::RemoveBindings(std::type_index type, std::string_view id) {
    return std::erase_if(_bindings, [&](const std::shared_ptr<detail::Binding>& binding) {
               return binding->contract == type && binding->id == id;
           }) > 0;
}

std::shared_ptr<detail::Binding> Container::FindBinding(std::type_index type, std::string_view id,
                                                        Container** owner) const {
    for (const Container* container = this; container; container = container->_parent) {
        std::shared_ptr<detail::Binding> found;
        // Reads the whole list even after a match, to notice a second one. Containers are judged
        // one at a time: a single match in the scene serves, even if the project holds two for the
        // same pair.
        for (const auto& binding : container->_bindings) {
            if (binding->contract != type || binding->id != id) continue;
            if (found) throw ResolveException("More than one binding for " + Describe(type, id), type, std::string(id));
            found = binding;
        }
        if (found) {
            if (owner) *owner = const_cast<Container*>(container);
            return found;
        }
    }
    return nullptr;
}

std::type_index Container::ConcreteType(std::type_index type, std::string_view id) const {
    auto binding = FindBinding(type, id);
    if (!binding) throw ResolveException("No binding for " + Describe(type, id), type, std::string(id));
    return binding->provider->concrete;
}

// Newest first: when A needs B and B needs an unbound C, the message for C ends with "needed by B
// <- A".
std::string Container::Chain() const {
    std::string chain;
    for (auto it = _resolving.rbegin(); it != _resolving.rend(); ++it) {
        if (!chain.empty()) chain += " <- ";
        chain += TypeName(it->type);
    }
    return chain;
}

std::shared_ptr<void> Container::Resolve(std::type_index type, std::string_view id, bool required) {
    EnsureOpen();
    Container* owner = nullptr;
    auto binding = FindBinding(type, id, &owner);
    if (!binding) {
        if (!required) return nullptr;
        std::string message = "No binding for " + Describe(type, id);
        std::string chain = Root().Chain();
        if (!chain.empty()) message += ", needed by " + chain;
        throw ResolveException(message, type, std::string(id));
    }
    return owner->Provide(binding);
}

std::shared_ptr<void> Container::Provide(const std::shared_ptr<detail::Binding>& binding) {
    // Resolve checked the container that was asked, but the owner may be a parent with its own
    // disposed state.
    EnsureOpen();
    // Held here: a factory may unbind or rebind what it is being made for.
    std::shared_ptr<detail::Provider> provider = binding->provider;
    if (provider->single) {
        if (!provider->single->IsAlive())
            throw ResolveException(
                "The component bound for " + Describe(binding->contract, binding->id) + " was destroyed",
                binding->contract, binding->id);
        return binding->toContract(provider->single->object);
    }
    if (!provider->source) throw NoSource(*binding);

    detail::MadeObject made;
    {
        // The block ends the frame before the hooks below run, so an Initialize that asks for its
        // own single is not taken for a cycle. If the source throws, the frame is popped and
        // nothing is cached or recorded, so a later request tries again.
        FrameGuard frame(Root(), *binding);
        made = provider->source(*this);
    }
    if (!made.IsAlive())
        throw ResolveException("The component bound for " + Describe(binding->contract, binding->id) + " was destroyed",
                               binding->contract, binding->id);
    if (!made.object)
        throw ResolveException("Nothing was made for " + Describe(binding->contract, binding->id) +
                                   ": its factory or Create returned no object",
                               binding->contract, binding->id);

    // Cached ahead of Record, which may call Initialize at once, and that hook may ask for this
    // same single.
    if (provider->scope == detail::Scope::Single) provider->single = made;
    // A transient without hooks or a scene object of its own is not recorded, so the container
    // does not keep it alive. A transient with a dispose hook is recorded and held until the
    // container is disposed.
    bool owesHooks = made.initializable || made.disposable || made.createdObject;
    if (!provider->givenInstance && (provider->scope == detail::Scope::Single || owesHooks)) Record(made);
    // A new component comes alive only now, injected and initialised, like the objects of a scene.
    if (SceneObject* object = made.createdObject.Get()) object->SetActive(true);
    return binding->toContract(made.object);
}

void Container::Record(const detail::MadeObject& made) {
    _made.push_back({made, false});
    if (_finished) RunInitialize(_made.size() - 1);
}

void Container::RunInitialize(size_t index) {
    Made& entry = _made[index];
    if (entry.initialized || !entry.made.initializable || !entry.made.IsAlive()) return;
    // Marked before the call, so a hook that throws is not run again when Finish is retried.
    entry.initialized = true;
    // Initialize may make more objects and grow the list; hold the target, not the entry.
    IInitializable* target = entry.made.initializable;
    target->Initialize();
}

void Container::Inject(IInjectable& target) {
    EnsureOpen();
    target.Construct(*this);
}

bool Container::InjectComponent(Component& component) {
    EnsureOpen();
    auto* target = dynamic_cast<IInjectable*>(&component);
    if (!target || !component.IsAlive()) return false;
    // Entered before Construct, so a Construct that walks its own object again does not inject
    // itself a second time. A failure takes the id out again, which lets a later attempt succeed.
    if (!_injected.insert(component.GetInstanceId()).second) return false;
    try {
        target->Construct(*this);
    } catch (...) {
        _injected.erase(component.GetInstanceId());
        throw;
    }
    return true;
}

void Container::InjectGameObject(SceneObject& object) {
    EnsureOpen();
    // By index: a Construct may add components or children while we walk.
    for (size_t i = 0; i < object.Components().size(); ++i) InjectComponent(*object.Components()[i]);
    for (size_t i = 0; i < object.ChildCount(); ++i) InjectGameObject(object.GetChild(i));
}

void Container::Finish() {
    EnsureOpen();
    // _finishing turns away a nested call from a factory or hook, which would otherwise start the
    // same work over.
    if (_finished || _finishing) return;
    for (const auto& binding : _bindings)
        if (!binding->provider->source) throw NoSource(*binding);

    _finishing = true;
    try {
        // A snapshot: initialise hooks and factories may bind more while we go.
        auto bindings = _bindings;
        std::vector<const detail::Provider*> made;
        // Bindings can share one provider, so an eager transient bound under two interfaces would
        // otherwise be made twice. Provide is called directly because several bindings may have
        // the contract IInitializable, and a lookup through Resolve would reject them as
        // duplicates.
        auto makeOnce = [&](const std::shared_ptr<detail::Binding>& binding) {
            if (std::find(made.begin(), made.end(), binding->provider.get()) != made.end()) return;
            made.push_back(binding->provider.get());
            Provide(binding);
        };
        for (const auto& binding : bindings)
            if (binding->provider->eager) makeOnce(binding);
        // What is bound as an initialisation hook exists for that hook alone: make it now too.
        for (const auto& binding : bindings)
            if (binding->contract == std::type_index(typeid(IInitializable))) makeOnce(binding);
        // The size is read again each round: with two entries, if the first hook makes a third
        // object, index 2 is reached too, since _finished is still false and Record leaves it to
        // this loop.
        for (size_t i = 0; i < _made.size(); ++i) RunInitialize(i);
    } catch (...) {
        _finishing = false;
        throw;
    }
    _finishing = false;
    _finished = true;
}

void Container::Dispose() {
    if (_disposed || _disposing) return;
    _disposing = true;
    for (size_t i = _made.size(); i-- > 0;) {
        if (i >= _made.size()) continue;
        const detail::MadeObject& made = _made[i].made;
        if (!made.disposable || !made.IsAlive()) continue;
        // Copied out before the call, since a hook that resolves something can grow _made and move
        // the entry that `made` refers to.
        IDisposable* target = made.disposable;
        // One failing hook must not keep the others from releasing what they hold.
        try {
            target->Dispose();
        } catch (const std::exception& e) {
            EngineLog::Exception(e);
        } catch (...) {
            EngineLog::Error("unknown exception in a dispose hook");
        }
    }
    // Scene objects go only after the dispose hooks have run, because a component already
    // destroyed fails IsAlive and its hook would be skipped.
    for (size_t i = _made.size(); i-- > 0;)
        if (SceneObject* object = _made[i].made.createdObject.Get()) object->Destroy();

    // Release newest first: the caches go, then the records that still hold each object.
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) (*it)->provider->single.reset();
    // Moved to locals first, so a destructor that calls back into this container finds empty
    // lists. The records are popped one by one because a vector's own clear promises no
    // newest-first order.
    auto bindings = std::move(_bindings);
    _bindings.clear();
    auto records = std::move(_made);
    _made.clear();
    while (!records.empty()) records.pop_back();
    bindings.clear();
    _injected.clear();
    _disposed = true;
    _disposing = false;
}

void Container::SetObjectParent(SceneObject* parent) {
    // A checked handle: once the parent is destroyed, new objects fall back to the scene or the
    // default place.
    _objectParent = Ref<SceneObject>(parent);
}

void Container::SetObjectScene(Scene* scene) {
    _objectScene = scene;
}

SceneObject& Container::CreateObjectForComponent(const std::string& name) {
    SceneObject* object = nullptr;
    if (SceneObject* parent = _objectParent.Get())
        object = &SceneObject::Create(name, parent);
    else if (_objectScene)
        object = &SceneObject::Create(name, *_objectScene);
    else
        object = &SceneObject::Create(name);
    // Inactive until injected, so its creation hook sees its dependencies.
    object->SetActive(false);
    return *object;
}

}  // namespace eng
