#include "engine/core/Clock.h"

#include "engine/core/Engine.h"
#include "engine/core/SystemClock.h"

namespace eng {
namespace {

std::shared_ptr<IClock> System() {
    // Stateless, so one for the whole process is harmless.
    static const std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

Clock::Clock(Engine&) : _source(System()) {}

void Clock::SetSource(std::shared_ptr<IClock> source) {
    _source = source ? std::move(source) : System();
}

IClock& Clock::Current() {
    if (Engine::HasCurrent()) return Engine::Current().Service<Clock>().Source();
    return *System();
}

}  // namespace eng
