/*
 * String keys for advertisement placements; the service matches a key against the configured ids
 * exactly, so letter case counts.
 */
#pragma once

namespace carrom::AddPlacementKeys {

inline constexpr const char* GameScreen = "GAME_SCREEN";
inline constexpr const char* WinScreen = "WIN_SCREEN";
inline constexpr const char* MainScreen = "MAIN_SCREEN";
inline constexpr const char* OptionsScreen = "OPTIONS_SCREEN";
inline constexpr const char* OnEndGame = "onEndGame";
inline constexpr const char* OnResume = "onResume";

}  // namespace carrom::AddPlacementKeys
