/*
 * Lets callers take turns at checking the hosted services and remembers a success for the rest of
 * the run.
 */
#include "foundation/remote_config/CloudConnection.h"

#include <exception>

#include "engine/tasks/Frames.h"

namespace carrom {
namespace {

CloudConnection::State& CurrentState() {
    return eng::Engine::Current().Service<CloudConnection::State>();
}

}  // namespace

// The default check is a task already completed with Available, so the first CheckAsync succeeds
// unless SetDependencyCheck came earlier.
CloudConnection::State::State(eng::Engine&)
    : check([] { return eng::Task<CloudDependencyStatus>::FromResult(CloudDependencyStatus::Available); }) {}

bool CloudConnection::Available() {
    return CurrentState().available;
}

eng::Task<bool> CloudConnection::CheckAsync() {
    return CheckAsync(CurrentState());
}

void CloudConnection::SetDependencyCheck(DependencyCheck check) {
    CurrentState().check = std::move(check);
}

eng::Task<bool> CloudConnection::CheckAsync(State& state) {
    // The state is an engine service: it outlives every wait of its engine, which are dropped with it.
    co_await eng::WaitUntilAsync([&state] { return !state.isInProcess; });
    if (state.available) co_return true;

    // Nothing suspends between the end of the wait and this line, so no other caller slips in
    // between.
    state.isInProcess = true;
    CloudDependencyStatus status = CloudDependencyStatus::UnavailableOther;
    std::exception_ptr failure;
    try {
        status = co_await state.check();
    } catch (...) {
        // Kept until the flag is cleared: thrown straight out, it would leave isInProcess set and
        // later callers waiting forever.
        failure = std::current_exception();
    }
    state.isInProcess = false;
    if (failure) std::rethrow_exception(failure);
    state.available = status == CloudDependencyStatus::Available;
    co_return state.available;
}

}  // namespace carrom
