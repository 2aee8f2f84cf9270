#pragma once

namespace eng {

class Resolver;

// Method injection. Components opt in with it: the container calls Construct when it injects the
// scene object (before the creation hook for objects of a starting scene, after it for objects
// instantiated at run time). Objects the container makes itself get it right after construction.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Construct(Resolver& resolver) = 0;
};

}  // namespace eng
