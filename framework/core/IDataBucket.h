#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/log/Log.h"

namespace carrom {

namespace detail {

// A value of the bucket with its exact type erased.
class BucketItemBase {
public:
    virtual ~BucketItemBase() = default;
    // Throws a pointer to the value, so that a catch of a base-class pointer can tell "T or derived from
    // T" for any T, with no common base class for the stored types.
    [[noreturn]] virtual void ThrowPointer() = 0;
};

template <class T>
class BucketItem final : public BucketItemBase {
public:
    explicit BucketItem(T v) : value(std::move(v)) {}
    [[noreturn]] void ThrowPointer() override { throw &value; }
    T value;
};

}  // namespace detail

// A small store of values by type and tag; safe from any thread. The key is the full name of the type
// named at the call, an underscore and the tag ("carrom::MatchSetup_left"); no tag and an empty tag
// are the same key.
class IDataBucket {
public:
    virtual ~IDataBucket() = default;

    // Stores the value under its key, replacing what was there.
    template <class T>
    void Put(T value, std::string_view tag = {}) {
        PutItem(KeyOf<T>(tag), std::make_shared<detail::BucketItem<T>>(std::move(value)));
    }

    // Takes the value of that key out of the bucket; false when there is none.
    template <class T>
    bool TryTake(T& value, std::string_view tag = {}) {
        auto item = TakeItem(KeyOf<T>(tag), [](detail::BucketItemBase& i) {
            return dynamic_cast<detail::BucketItem<T>*>(&i) != nullptr;
        });
        if (!item) return false;
        value = std::move(static_cast<detail::BucketItem<T>&>(*item).value);
        return true;
    }

    // The first stored value, under any tag, whose type is T or derives from it; it stays stored.
    template <class T>
    bool TryTakeAnyOf(T& value) {
        return VisitItems([&](detail::BucketItemBase& item) {
            try {
                item.ThrowPointer();
            } catch (T* found) {
                value = *found;
                return true;
            } catch (...) {
            }
            return false;
        });
    }

    template <class T>
    static std::string KeyOf(std::string_view tag) {
        return eng::TypeName(typeid(T)) + "_" + std::string(tag);
    }

protected:
    using ItemPtr = std::shared_ptr<detail::BucketItemBase>;
    using ItemFilter = std::function<bool(detail::BucketItemBase&)>;

    virtual void PutItem(std::string key, ItemPtr item) = 0;
    // Removes and returns the item of `key` when `accept` takes it; null otherwise.
    virtual ItemPtr TakeItem(const std::string& key, const ItemFilter& accept) = 0;
    // Offers the items in stored order until `visit` returns true; says whether it did.
    virtual bool VisitItems(const ItemFilter& visit) = 0;
};

}  // namespace carrom
