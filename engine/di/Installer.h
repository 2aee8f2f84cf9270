#pragma once
#include "engine/di/IInjectable.h"

namespace eng {

class Container;

// A group of bindings. Its context injects it first (Construct, which may resolve what earlier
// installers and the parent contexts bound, and may bind too), then calls InstallBindings.
// An installer may also be a component of the scene; derive from both then.
class Installer : public IInjectable {
public:
    void Construct(Resolver& /*resolver*/) override {}
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace eng
