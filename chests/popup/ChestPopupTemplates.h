#pragma once

namespace carrom {

// Registers the chest-opening popup ("ChestPopup") and the summary cards of each kind with the asset
// catalogue of the running engine.
void RegisterChestPopupTemplates();

inline constexpr const char* ChestPopupKey = "ChestPopup";
inline constexpr const char* CoinsGemsSmallCardKey = "CoinsGemsSmallCard";
inline constexpr const char* PuckSmallCardKey = "PuckSmallCard";
inline constexpr const char* StrikerSmallCardKey = "StrikerSmallCard";

}  // namespace carrom
