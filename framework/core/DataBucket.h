#pragma once
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/IDataBucket.h"

namespace carrom {

// Each operation holds the lock for its whole length. Values keep the order they were first stored in;
// replacing a value keeps its place.
class DataBucket final : public IDataBucket {
protected:
    void PutItem(std::string key, ItemPtr item) override;
    ItemPtr TakeItem(const std::string& key, const ItemFilter& accept) override;
    bool VisitItems(const ItemFilter& visit) override;

private:
    std::vector<std::pair<std::string, ItemPtr>> _storage;
    std::mutex _syncObject;
};

}  // namespace carrom
