#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"

// Combinators over started tasks. They only watch the tasks: the caller keeps them and may await,
// read or forget them afterwards.

namespace eng {

namespace detail {
using CoreList = std::vector<std::shared_ptr<TaskCoreBase>>;
Task<> WhenAllCores(CoreList cores);
Task<size_t> WhenAnyCores(CoreList cores);

template <class T>
std::shared_ptr<TaskCoreBase> CoreOf(const Task<T>& task) {
    if (!task.IsValid()) throw std::logic_error("an empty task passed to a combinator");
    return task.Core();
}
}  // namespace detail

// Ends when every task has ended: faulted with the first failure in argument order if any failed,
// else canceled if any was canceled, else completed. No tasks: completed at once.
template <class... Ts>
Task<> WhenAll(const Task<Ts>&... tasks) {
    return detail::WhenAllCores({detail::CoreOf(tasks)...});
}
template <class T>
Task<> WhenAll(const std::vector<Task<T>>& tasks) {
    detail::CoreList cores;
    for (auto& task : tasks) cores.push_back(detail::CoreOf(task));
    return detail::WhenAllCores(std::move(cores));
}

// The race: ends with the index of the first task that completes. If the first task to end fails or is
// canceled, the race fails or is canceled the same way. Tasks that have already ended are examined in
// argument order, so an ended first argument beats an ended second one. No tasks: faulted.
template <class... Ts>
Task<size_t> WhenAny(const Task<Ts>&... tasks) {
    return detail::WhenAnyCores({detail::CoreOf(tasks)...});
}
template <class T>
Task<size_t> WhenAny(const std::vector<Task<T>>& tasks) {
    detail::CoreList cores;
    for (auto& task : tasks) cores.push_back(detail::CoreOf(task));
    return detail::WhenAnyCores(std::move(cores));
}

}  // namespace eng
