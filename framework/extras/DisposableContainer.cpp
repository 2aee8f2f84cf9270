/*
 * Keeps shared references in a list and releases them in one pass over a copy, which also keeps an
 * entry alive if it is removed midway. Add and Remove report to Changed, which sets a flag while
 * the pass runs; Dispose reads it after each entry and turns it into an error.
 */
#include "framework/extras/DisposableContainer.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace carrom {

void DisposableContainer::Changed() {
    if (_disposing) _changedWhileDisposing = true;
}

void DisposableContainer::Add(std::shared_ptr<eng::IDisposable> disposable) {
    Changed();
    _disposables.push_back(std::move(disposable));
}

void DisposableContainer::Remove(const std::shared_ptr<eng::IDisposable>& disposable) {
    auto it = std::find(_disposables.begin(), _disposables.end(), disposable);
    if (it == _disposables.end()) return;
    // Reported only once a match is found, so removing an absent entry during disposal is no
    // failure.
    Changed();
    _disposables.erase(it);
}

void DisposableContainer::Dispose() {
    if (_disposing) throw std::logic_error("the disposables were disposed again from inside their own disposal");
    // The entries as they stood: one that changes the list must not make us skip or repeat anyone.
    auto entries = _disposables;
    _disposing = true;
    _changedWhileDisposing = false;
    std::exception_ptr firstError;
    for (auto& entry : entries) {
        try {
            if (!entry) throw std::invalid_argument("an empty entry among the disposables");
            entry->Dispose();
        } catch (...) {
            if (!firstError) firstError = std::current_exception();
        }
        if (_changedWhileDisposing && !firstError)
            firstError = std::make_exception_ptr(std::logic_error("the disposables were changed while being disposed"));
    }
    // Reset before the rethrow, or a failed pass would make every later Dispose throw as nested.
    _disposing = false;
    if (firstError) std::rethrow_exception(firstError);
}

}  // namespace carrom
