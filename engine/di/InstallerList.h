#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

class Component;
class Container;
class Installer;

// The installers of one context, in the order they were listed. Installers given as objects are owned
// here; installers that are components of the scene are held by a checked handle.
class InstallerList {
public:
    void Add(std::shared_ptr<Installer> installer);
    void Add(Installer& installer, Component& host);
    size_t Size() const { return _entries.size(); }

    // In listed order: inject the installer, then let it bind.
    void InstallAll(Container& container);

private:
    struct Entry {
        std::shared_ptr<Installer> owned;
        Installer* installer = nullptr;
        Ref<Component> host;
        bool isComponent = false;
    };
    std::vector<Entry> _entries;
};

}  // namespace eng
