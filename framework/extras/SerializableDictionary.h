#pragma once
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

namespace carrom {

// A hash map that saves as two parallel lists, `keys` and `values`. The map is the working copy; the
// lists are rebuilt from it before every save and read into it after every load.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Map = std::unordered_map<TKey, TValue>;
    using Pair = std::pair<const TKey, TValue>;

    SerializableDictionary() = default;

    // Raises std::out_of_range for an absent key.
    const TValue& At(const TKey& key) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) throw std::out_of_range("the key is not in the dictionary");
        return it->second;
    }
    // Sets or replaces the value of the key, in the map only.
    void Set(const TKey& key, TValue value) { _dictionary[key] = std::move(value); }

    std::vector<TKey> Keys() const {
        std::vector<TKey> result;
        for (const auto& [key, value] : _dictionary) result.push_back(key);
        return result;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> result;
        for (const auto& [key, value] : _dictionary) result.push_back(value);
        return result;
    }
    bool ContainsKey(const TKey& key) const { return _dictionary.contains(key); }

    // A key already present raises std::invalid_argument and changes nothing.
    void Add(const TKey& key, TValue value) {
        if (!_dictionary.emplace(key, value).second) ThrowDuplicate();
        keys.push_back(key);
        values.push_back(std::move(value));
    }
    // Adds to the map only.
    void Add(const std::pair<TKey, TValue>& pair) {
        if (!_dictionary.emplace(pair.first, pair.second).second) ThrowDuplicate();
    }

    bool Remove(const TKey& key) {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        EraseFirst(keys, key);
        EraseFirst(values, it->second);
        _dictionary.erase(it);
        return true;
    }
    // Takes the first equal key and the first equal value out of the lists, and the pair out of the map
    // only when both match there.
    bool Remove(const std::pair<TKey, TValue>& pair) {
        EraseFirst(keys, pair.first);
        EraseFirst(values, pair.second);
        auto it = _dictionary.find(pair.first);
        if (it == _dictionary.end() || !(it->second == pair.second)) return false;
        _dictionary.erase(it);
        return true;
    }

    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) return false;
        value = it->second;
        return true;
    }
    bool Contains(const std::pair<TKey, TValue>& pair) const {
        auto it = _dictionary.find(pair.first);
        return it != _dictionary.end() && it->second == pair.second;
    }
    size_t Count() const { return _dictionary.size(); }
    bool IsReadOnly() const { return false; }
    void Clear() {
        keys.clear();
        values.clear();
        _dictionary.clear();
    }
    // The pairs from `index` on; the target must have room for them.
    void CopyTo(std::vector<std::pair<TKey, TValue>>& target, size_t index) const {
        if (index > target.size() || target.size() - index < _dictionary.size())
            throw std::invalid_argument("the target has no room for the dictionary's pairs");
        for (const auto& pair : _dictionary) target[index++] = pair;
    }

    typename Map::const_iterator begin() const { return _dictionary.begin(); }
    typename Map::const_iterator end() const { return _dictionary.end(); }

    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [key, value] : _dictionary) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    // Stops at the first key already in the map, or at a key without a value; the pairs before it stay.
    void OnAfterDeserialize() {
        _dictionary.clear();
        for (size_t i = 0; i < keys.size(); ++i) {
            if (i >= values.size()) throw std::out_of_range("a saved key has no value");
            if (!_dictionary.emplace(keys[i], values[i]).second) ThrowDuplicate();
        }
    }

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
        v("values", values);
    }

    // The saved form.
    std::vector<TKey> keys;
    std::vector<TValue> values;

private:
    [[noreturn]] static void ThrowDuplicate() {
        throw std::invalid_argument("An item with the same key has already been added.");
    }
    template <class U>
    static void EraseFirst(std::vector<U>& list, const U& item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it != list.end()) list.erase(it);
    }

    Map _dictionary;
};

}  // namespace carrom
