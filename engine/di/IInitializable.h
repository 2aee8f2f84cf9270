#pragma once

namespace eng {

// Called once by the container that made the object: at Finish, after the eager instances exist, in
// the order the objects were made; for objects made later, right after they are made.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace eng
