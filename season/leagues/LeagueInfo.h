#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/render/Sprite.h"
#include "foundation/game/League.h"
#include "framework/sound/AudioModel.h"
#include "match/opponent/GameMode.h"

namespace carrom {

// One league: its look and sound are set where the league assets are made; its numbers are the
// configuration's league of the same position, bound each time the configuration is applied.
class LeagueInfo {
public:
    struct TableSprite {
        GameMode gameMode = GameMode::Classic;
        std::shared_ptr<eng::Sprite> sprite;
    };

    LeagueInfo() = default;
    explicit LeagueInfo(League data) : _data(std::move(data)) {}

    void Setup(const League& data) { _data = data; }
    const League& Data() const { return _data; }

    const std::string& Title() const { return _data.Title; }
    const std::string& Name() const { return _data.Name; }
    int MinLevel() const { return _data.MinLevel; }
    int CoinsEntryFee() const { return _data.EntryFee; }
    int CoinsWin() const { return _data.Prize; }
    int WinCP() const { return _data.WinCP; }
    int LoseCP() const { return _data.LoseCP; }
    float BronzePercent() const { return static_cast<float>(_data.BronzePercent); }
    float SilverPercent() const { return static_cast<float>(_data.SilverPercent); }
    float GoldPercent() const { return static_cast<float>(_data.GoldPercent); }
    int GetXp(bool isWin) const { return isWin ? _data.WinExp : _data.LooseExp; }

    int PucksAmount() const { return _pucksAmount; }
    const std::shared_ptr<eng::Sprite>& Icon() const { return _icon; }
    const std::shared_ptr<AudioModel>& Music() const { return _music; }
    const std::vector<std::string>& MaleNames() const { return _maleNames; }
    const std::vector<std::string>& FemaleNames() const { return _femaleNames; }
    // Borrowed: the arrangement templates live as long as the league assets' owner.
    const std::vector<const eng::Template*>& PucksArrangement() const { return _pucksArrangement; }

    // Any of the league's tables, whatever the rule set: each picture serves both. Null without any.
    std::shared_ptr<eng::Sprite> GetTableSprite(GameMode gameMode) const;
    // The first arrangement whose name is `id`, or null.
    const eng::Template* GetArrangement(const std::string& id) const;

    // The values of the league's asset.
    void SetPucksAmount(int amount) { _pucksAmount = amount; }
    void SetIcon(std::shared_ptr<eng::Sprite> icon) { _icon = std::move(icon); }
    void SetTableSprites(std::vector<TableSprite> sprites) { _tableSprites = std::move(sprites); }
    void SetPucksArrangement(std::vector<const eng::Template*> arrangements) {
        _pucksArrangement = std::move(arrangements);
    }
    void SetMusic(std::shared_ptr<AudioModel> music) { _music = std::move(music); }
    void SetMaleNames(std::vector<std::string> names) { _maleNames = std::move(names); }
    void SetFemaleNames(std::vector<std::string> names) { _femaleNames = std::move(names); }

private:
    League _data;
    int _pucksAmount = 4;
    std::shared_ptr<eng::Sprite> _icon;
    std::vector<TableSprite> _tableSprites;
    std::vector<const eng::Template*> _pucksArrangement;
    std::shared_ptr<AudioModel> _music;
    std::vector<std::string> _maleNames{"John"};
    std::vector<std::string> _femaleNames{"Jessica"};
};

}  // namespace carrom
