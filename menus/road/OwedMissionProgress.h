#pragma once

namespace carrom {

class IEventBus;
class IMissionsSaveHandler;
class ItemDataProvider;
class RemoteGlobalConfig;
class UserSaveFile;

// The missions' part of a match's result is booked in the player's file with the match itself
// (pendingMissionMatch and the fields beside it). It reaches the missions once: by the win scene, or, when
// the game ended before it, at the next start. The match's win or loss event is posted then, with the
// rarities of the striker and puck equipped, and the missions save every step it makes in one write with
// the match's number.
void SettleOwedMissionProgress(const UserSaveFile& userSaveFile, IMissionsSaveHandler& missions, IEventBus& bus,
                               const ItemDataProvider* items, const RemoteGlobalConfig* config);

}  // namespace carrom
