/*
 * Numbers objects from an atomic counter starting at 1 and clears their shared liveness flag on
 * destruction.
 */
#include "engine/core/Ref.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<InstanceId> nextInstanceId{1};
}

EngineObject::EngineObject() : _instanceId(nextInstanceId.fetch_add(1)) {}

EngineObject::~EngineObject() {
    _liveness->alive = false;
}

}  // namespace eng
