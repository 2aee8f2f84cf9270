#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/serialize/GetOnly.h"

namespace carrom {

// The wire format's member filter: of the members a type lists in its Fields visitor, in that order,
// only those that can be set from outside take part. Const members and members marked GetOnly are
// neither written nor read.
class WritablePropertiesOnlyResolver {
public:
    template <class M, class... Extra>
    static constexpr bool IsSettable() {
        return !std::is_const_v<M> && !(std::is_same_v<std::remove_cvref_t<Extra>, GetOnly> || ...);
    }

    // The names of the settable members of `value`, in declaration order.
    template <class T>
    static std::vector<std::string> CreateProperties(T& value) {
        NameCollector collector;
        value.Fields(collector);
        return std::move(collector.names);
    }

private:
    struct NameCollector {
        std::vector<std::string> names;
        template <class M, class... Extra>
        void operator()(std::string_view name, M&, Extra&&...) {
            if constexpr (IsSettable<M, Extra...>()) names.emplace_back(name);
        }
    };
};

}  // namespace carrom
