#pragma once

namespace carrom {

// A pooled component that wants to know when it is handed out and when it is given back.
class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    virtual void OnAwakePoolObject() = 0;
    virtual void OnDestroyPoolObject() = 0;
};

}  // namespace carrom
