/*
 * Runs a context's installers against its container, injecting each one just before it binds, so
 * an installer can resolve what those ahead of it bound.
 */
#include "engine/di/InstallerList.h"

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/log/Log.h"

namespace eng {

void InstallerList::Add(std::shared_ptr<Installer> installer) {
    if (!installer) throw std::invalid_argument("no installer given");
    Installer* raw = installer.get();
    _entries.push_back({std::move(installer), raw, {}, false});
}

void InstallerList::Add(Installer& installer, Component& host) {
    // The flag is needed because an empty handle alone cannot tell a destroyed host from an
    // installer given as an object.
    _entries.push_back({{}, &installer, &host, true});
}

void InstallerList::InstallAll(Container& container) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        // A copy, because an Add during installation could move the entries while this one is in
        // use.
        Entry entry = _entries[i];
        if (entry.isComponent) {
            Component* host = entry.host.Get();
            if (!host) {
                EngineLog::Warning("an installer component was destroyed before its context started; skipped");
                continue;
            }
            // Through the component, so that injecting the scene afterwards does not inject it twice.
            container.InjectComponent(*host);
        } else {
            container.Inject(*entry.installer);
        }
        entry.installer->InstallBindings(container);
    }
}

}  // namespace eng
