/*
 * Stores items under unique keys in a list, with one lock around every operation. The callbacks
 * run while that lock is held, so other threads wait for them.
 */
#include "framework/core/DataBucket.h"

#include <algorithm>

namespace carrom {

void DataBucket::PutItem(std::string key, ItemPtr item) {
    std::lock_guard lock(_syncObject);
    auto it = std::find_if(_storage.begin(), _storage.end(), [&](const auto& e) { return e.first == key; });
    // A known key gets its new item in the old position, so the visiting order stays the same.
    if (it != _storage.end())
        it->second = std::move(item);
    else
        _storage.emplace_back(std::move(key), std::move(item));
}

DataBucket::ItemPtr DataBucket::TakeItem(const std::string& key, const ItemFilter& accept) {
    std::lock_guard lock(_syncObject);
    auto it = std::find_if(_storage.begin(), _storage.end(), [&](const auto& e) { return e.first == key; });
    // A refused item stays stored, and the caller gets null just as for an unknown key.
    if (it == _storage.end() || !accept(*it->second)) return nullptr;
    ItemPtr item = std::move(it->second);
    _storage.erase(it);
    return item;
}

bool DataBucket::VisitItems(const ItemFilter& visit) {
    std::lock_guard lock(_syncObject);
    for (auto& [key, item] : _storage)
        if (visit(*item)) return true;
    return false;
}

}  // namespace carrom
