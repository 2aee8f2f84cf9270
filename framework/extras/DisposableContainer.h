#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/di/IDisposable.h"

namespace carrom {

// What one owner holds, released together. Entries keep the order they were added in and may repeat.
// Dispose releases them first to last and keeps the list, so a second Dispose releases them all again;
// only Remove takes an entry out.
//
// Every entry gets its Dispose even when an earlier one fails: an owner that is going away must not
// leave subscriptions behind that would call into it later. The first error is raised after the last
// entry. An empty entry, or an entry that changes this container from inside its own Dispose, counts as
// a failure in the same way.
class DisposableContainer final : public eng::IDisposable {
public:
    DisposableContainer() = default;
    DisposableContainer(const DisposableContainer&) = delete;
    DisposableContainer& operator=(const DisposableContainer&) = delete;

    // No check for an empty entry or a duplicate.
    void Add(std::shared_ptr<eng::IDisposable> disposable);
    // Takes out the first entry that is the same object; nothing when there is none.
    void Remove(const std::shared_ptr<eng::IDisposable>& disposable);
    void Dispose() override;

    size_t Count() const { return _disposables.size(); }

private:
    void Changed();

    std::vector<std::shared_ptr<eng::IDisposable>> _disposables;
    bool _disposing = false;
    bool _changedWhileDisposing = false;
};

}  // namespace carrom
