#include "engine/tasks/WhenAll.h"

#include <stdexcept>

namespace eng::detail {
namespace {

// What a combinator keeps while it watches its inputs: the inputs (to take its callbacks off the losers)
// and its own outcome.
template <class R>
struct Combinator {
    CoreList inputs;
    std::vector<uint64_t> ids;
    TaskCorePtr<R> result = std::make_shared<TaskCore<R>>();
    size_t remaining = 0;
    bool done = false;

    void Detach() {
        for (size_t i = 0; i < inputs.size(); ++i)
            if (ids[i]) inputs[i]->RemoveWaiter(ids[i]);
        inputs.clear();
        ids.clear();
    }
};

}  // namespace

Task<> WhenAllCores(CoreList cores) {
    auto state = std::make_shared<Combinator<void>>();
    state->inputs = std::move(cores);
    state->ids.assign(state->inputs.size(), 0);
    Task<> task(state->result);

    // All inputs have ended: the first failure in argument order wins, then the first cancellation.
    auto conclude = [](Combinator<void>& s) {
        s.done = true;
        // Every failure is part of this outcome, so none of them is left unobserved.
        for (auto& input : s.inputs) input->MarkObserved();
        std::exception_ptr canceled;
        for (auto& input : s.inputs) {
            if (input->Status() == TaskStatus::Faulted) {
                s.result->StoreError(input->Error());
                canceled = nullptr;
                break;
            }
            if (input->Status() == TaskStatus::Canceled && !canceled) canceled = input->Error();
        }
        if (canceled) s.result->StoreError(canceled);
        auto result = s.result;
        s.Detach();
        result->Finish();
    };

    for (auto& input : state->inputs) {
        if (input->IsAbandoned()) {
            // One input can never end, so neither can the whole.
            state->inputs.clear();
            state->result->Abandon();
            return task;
        }
        if (!input->IsFinished()) ++state->remaining;
    }
    if (state->remaining == 0) {
        conclude(*state);
        return task;
    }
    for (size_t i = 0; i < state->inputs.size(); ++i) {
        if (state->inputs[i]->IsFinished()) continue;
        std::weak_ptr<Combinator<void>> weak = state;
        state->ids[i] = state->inputs[i]->AddCallback([weak, i, conclude](TaskCoreBase&, bool finished) {
            auto s = weak.lock();
            if (!s || s->done) return;
            s->ids[i] = 0;
            if (!finished) {
                // One input can never end, so neither can the whole.
                s->done = true;
                auto result = s->result;
                s->Detach();
                result->Abandon();
                return;
            }
            if (--s->remaining == 0) conclude(*s);
        });
    }
    // The inputs' callbacks hold the combinator weakly; the returned task's core keeps it alive.
    state->result->AddCallback([state](TaskCoreBase&, bool) {});
    return task;
}

Task<size_t> WhenAnyCores(CoreList cores) {
    if (cores.empty())
        return Task<size_t>::FromException(std::make_exception_ptr(std::invalid_argument("WhenAny of no tasks")));
    auto state = std::make_shared<Combinator<size_t>>();
    state->inputs = std::move(cores);
    state->ids.assign(state->inputs.size(), 0);
    Task<size_t> task(state->result);

    auto decide = [](Combinator<size_t>& s, size_t index) {
        s.done = true;
        auto& winner = s.inputs[index];
        if (winner->Status() == TaskStatus::Succeeded)
            s.result->StoreValue(index);
        else
            s.result->StoreError(winner->Error());
        auto result = s.result;
        s.Detach();
        result->Finish();
    };

    for (size_t i = 0; i < state->inputs.size(); ++i)
        if (state->inputs[i]->IsFinished()) {
            decide(*state, i);
            return task;
        }
    // Inputs that can never end already take no part; the race is over only when all of them are such.
    for (auto& input : state->inputs)
        if (!input->IsAbandoned()) ++state->remaining;
    if (state->remaining == 0) {
        state->inputs.clear();
        state->result->Abandon();
        return task;
    }
    for (size_t i = 0; i < state->inputs.size(); ++i) {
        if (state->inputs[i]->IsAbandoned()) continue;
        std::weak_ptr<Combinator<size_t>> weak = state;
        state->ids[i] = state->inputs[i]->AddCallback([weak, i, decide](TaskCoreBase&, bool finished) {
            auto s = weak.lock();
            if (!s || s->done) return;
            s->ids[i] = 0;
            if (finished) {
                decide(*s, i);
            } else if (--s->remaining == 0) {
                s->done = true;
                auto result = s->result;
                s->Detach();
                result->Abandon();
            }
        });
    }
    state->result->AddCallback([state](TaskCoreBase&, bool) {});
    return task;
}

}  // namespace eng::detail
