#include "menus/road/LeagueButton.h"

#include <string>

#include "engine/core/Random.h"
#include "season/leagues/LeagueInfo.h"

namespace carrom {
namespace {

const char* ModeName(GameMode mode) {
    return mode == GameMode::Classic ? "Classic" : "Freestyle";
}

std::string Replace(std::string format, const std::string& value) {
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

}  // namespace

void LeagueButton::OnCreated() {
    if (_parts.button) _listener = _parts.button->OnClick().AddListener([this] { OnClick.Raise(_info); });
}

void LeagueButton::OnDestroyed() {
    if (_parts.button) _parts.button->OnClick().RemoveListener(_listener);
}

void LeagueButton::Setup(GameMode gameMode, bool levelLock) {
    if (!_info) return;
    if (_parts.availableState) _parts.availableState->SetActive(!levelLock);
    if (_parts.lockState) _parts.lockState->SetActive(levelLock);
    if (_parts.rulesText)
        _parts.rulesText->SetText(Replace("Rules: {0} pieces", std::to_string(_info->PucksAmount())) + ", " +
                                  ModeName(gameMode));
    if (_parts.entryFeeText) _parts.entryFeeText->SetText("Fee " + std::to_string(_info->CoinsEntryFee()));
    if (_parts.prizeText) _parts.prizeText->SetText("Prize " + std::to_string(_info->CoinsWin()));
    if (_parts.expText) _parts.expText->SetText(Replace("+ {0} EXP", std::to_string(_info->GetXp(true))));
    if (_parts.cpText) _parts.cpText->SetText(Replace("+ {0} BP", std::to_string(_info->WinCP())));
    if (_parts.playersOnlineText)
        _parts.playersOnlineText->SetText(std::to_string(eng::Random::Current().Range(100, 500)) + " online");
}

}  // namespace carrom
