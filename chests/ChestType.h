#pragma once
#include <string_view>

namespace carrom {

// The chest kinds, named as the configuration's `Type`; wins only ever bring the first three.
struct ChestType {
    static constexpr std::string_view Bronze = "Bronze";
    static constexpr std::string_view Silver = "Silver";
    static constexpr std::string_view Gold = "Gold";
    static constexpr std::string_view Pro = "Pro";
    static constexpr std::string_view Master = "Master";
    static constexpr std::string_view Supreme = "Supreme";
};

}  // namespace carrom
