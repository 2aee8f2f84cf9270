#pragma once
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace carrom {

class DictionaryExtension {
public:
    template <class K, class V>
    using Map = std::unordered_map<K, V>;

    // Adds the pair only when the key is absent.
    template <class K, class V>
    static void AddIfNot(Map<K, V>& dictionary, const std::type_identity_t<K>& key, std::type_identity_t<V> value) {
        dictionary.try_emplace(key, std::move(value));
    }

    // The stored value; when absent, a new default value is stored under the key and returned.
    template <class K, class V>
    static V& GetOrAdd(Map<K, V>& dictionary, const std::type_identity_t<K>& key) {
        return dictionary.try_emplace(key).first->second;
    }
    // The same, the new value made by `constructor()`.
    template <class K, class V, class Constructor>
    static V& GetOrAdd(Map<K, V>& dictionary, const std::type_identity_t<K>& key, Constructor constructor) {
        auto it = dictionary.find(key);
        if (it != dictionary.end()) return it->second;
        return dictionary.emplace(key, constructor()).first->second;
    }
    // The same, the new value made by `constructor(args)`.
    template <class K, class V, class Constructor, class Args>
    static V& GetOrAdd(Map<K, V>& dictionary, const std::type_identity_t<K>& key, Constructor constructor,
                       const Args& args) {
        auto it = dictionary.find(key);
        if (it != dictionary.end()) return it->second;
        return dictionary.emplace(key, constructor(args)).first->second;
    }

    // The stored value, else the empty value (or `defaultValue`); nothing is stored.
    template <class K, class V>
    static V GetOrDefault(const Map<K, V>& dictionary, const std::type_identity_t<K>& key) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? V{} : it->second;
    }
    template <class K, class V>
    static V GetOrDefault(const Map<K, V>& dictionary, const std::type_identity_t<K>& key,
                          std::type_identity_t<V> defaultValue) {
        auto it = dictionary.find(key);
        return it == dictionary.end() ? std::move(defaultValue) : it->second;
    }
};

}  // namespace carrom
