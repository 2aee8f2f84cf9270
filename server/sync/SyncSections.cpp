#include "server/sync/SyncSections.h"

#include <algorithm>

#include "engine/core/Clock.h"

namespace carrom::server {
namespace {

// The configuration's kind of that league and type; a kind the configuration no longer has keeps its
// names, so that the slot still shows what the server holds.
ChestData FindKind(const std::vector<ChestData>& kinds, const std::string& league, const std::string& type) {
    for (const ChestData& kind : kinds)
        if (kind.League == league && kind.Type == type) return kind;
    ChestData unknown;
    unknown.League = league;
    unknown.Type = type;
    return unknown;
}

bool IsKnownChestState(int state) {
    return state >= static_cast<int>(ChestState::Open) && state <= static_cast<int>(ChestState::Empty);
}

}  // namespace

eng::DateTime DeadlineText(const DateTimeSave& deadline) {
    if (deadline.IsEmpty()) return eng::DateTime::MinValue();
    return deadline.Value().WithKind(eng::DateTimeKind::Utc);
}

// Every server date is a UTC instant, whether it came with a designator or not. The minimum date is a
// deadline never set, and stays so: as a set deadline it would go back up as a year-1 UTC date.
void SetDeadline(DateTimeSave& deadline, eng::DateTime serverDate) {
    if (serverDate.Ticks() == eng::DateTime::MinValue().Ticks()) {
        deadline = DateTimeSave();
        return;
    }
    eng::DateTime instant(serverDate.Ticks(), eng::DateTimeKind::Utc);
    deadline.SetupFromNow(instant - eng::Clock::UtcNow().WithKind(eng::DateTimeKind::Utc));
}

ChestsSyncData ChestsToWire(const ChestsSaveData& chests) {
    ChestsSyncData wire;
    for (size_t i = 0; i < chests.ChestSaves.size(); ++i) {
        const ChestSave& slot = chests.ChestSaves[i];
        ChestDto chest;
        chest.ChestOrder = static_cast<int>(i);
        chest.ChestState = static_cast<int>(slot.ChestState);
        chest.AdsLeft = slot.AdsLeft;
        chest.OpenTime = DeadlineText(slot.DateTimeSave);
        if (slot.ChestData) {
            chest.League = slot.ChestData->League;
            chest.Type = slot.ChestData->Type;
        }
        wire.Chests.push_back(std::move(chest));
    }
    return wire;
}

MissionsSyncData MissionsToWire(const MissionsData& missions) {
    MissionsSyncData wire;
    wire.ChestLeague = missions.Chest.ChestData.League;
    wire.ChestType = missions.Chest.ChestData.Type;
    wire.MissionPointsAmount = missions.Chest.CurrentCount;
    wire.ExtraMissionPoints = missions.Chest.ExtraMP;
    wire.MissionsReserve = missions.Reserve;
    wire.MissionsReserveUpdateTime = DeadlineText(missions.ReserveDateTimeSave);
    wire.ReplaceReserve = missions.ReplaceReserve;
    wire.ReplaceReserveUpdateTime = DeadlineText(missions.ReloadReserveDateTimeSave);
    for (size_t i = 0; i < missions.Missions.size(); ++i) {
        const MissionContainerData& slot = missions.Missions[i];
        const Mission& mission = slot.Mission;
        const Reward& reward = mission.MissionParams.Reward;
        wire.Missions.push_back({static_cast<int>(i), mission.Icon, mission.Aim, mission.Description, mission.Type,
                                 mission.MissionParams.Count, reward.Coins, reward.Gems, reward.MP, reward.CP,
                                 mission.MissionParams.TextParams, slot.CurrentCount, slot.IsAvailable});
    }
    return wire;
}

// Slots in the answer's order; the game always has its four slots, so a longer list is cut and a
// shorter one leaves the rest empty. A state the game does not know empties its slot.
void ApplyChests(const ChestsSyncData& wire, ChestsSaveData& chests, const std::vector<ChestData>& kinds) {
    chests.ChestSaves.assign(ChestsSaveData::SlotsCount, ChestSave());
    size_t count = std::min(wire.Chests.size(), chests.ChestSaves.size());
    for (size_t i = 0; i < count; ++i) {
        const ChestDto& chest = wire.Chests[i];
        ChestSave& slot = chests.ChestSaves[i];
        slot.ChestState = IsKnownChestState(chest.ChestState) ? static_cast<ChestState>(chest.ChestState)
                                                              : ChestState::Empty;
        slot.AdsLeft = std::max(chest.AdsLeft, 0);
        SetDeadline(slot.DateTimeSave, chest.OpenTime);
        if (!chest.League.empty() || !chest.Type.empty()) slot.ChestData = FindKind(kinds, chest.League, chest.Type);
        if (!slot.ChestData) slot.ChestState = ChestState::Empty;
        // A new chest to this device: the chest engine numbers it before it can be opened.
        slot.Number = 0;
    }
}

void ApplyMissions(const MissionsSyncData& wire, MissionsData& missions, const std::vector<ChestData>& kinds) {
    missions.Chest.ChestData = FindKind(kinds, wire.ChestLeague, wire.ChestType);
    missions.Chest.CurrentCount = std::max(wire.MissionPointsAmount, 0);
    missions.Chest.ExtraMP = std::max(wire.ExtraMissionPoints, 0);
    missions.Reserve = std::max(wire.MissionsReserve, 0);
    SetDeadline(missions.ReserveDateTimeSave, wire.MissionsReserveUpdateTime);
    missions.ReplaceReserve = std::max(wire.ReplaceReserve, 0);
    SetDeadline(missions.ReloadReserveDateTimeSave, wire.ReplaceReserveUpdateTime);
    missions.Missions.clear();
    for (const MissionDto& slot : wire.Missions) {
        MissionContainerData local;
        local.Mission.Icon = slot.Icon;
        local.Mission.Aim = slot.Aim;
        local.Mission.Description = slot.Description;
        local.Mission.Type = slot.Type;
        local.Mission.MissionParams.Count = slot.Count;
        local.Mission.MissionParams.Reward = {slot.Coins, slot.Gems, slot.MP, slot.CP};
        local.Mission.MissionParams.TextParams = slot.TextParams;
        local.CurrentCount = std::max(slot.CurrentCount, 0);
        local.IsAvailable = slot.IsAvailable;
        missions.Missions.push_back(std::move(local));
    }
}

}  // namespace carrom::server
