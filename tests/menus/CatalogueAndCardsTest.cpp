/*
 * Tests the menu widgets that show skins, balances and player cards, from name look-ups up to the
 * colours of rendered pixels. The look-up tests work on a catalogue, first one filled by hand and
 * then the shipped one. The drawing tests build their widgets inside the callback given to
 * MenuScreen, keep pointers to them, and use those after the constructor returns, so the screen
 * must outlive these uses. The balance and card tests then change the save, let a frame pass and
 * read the widgets' texts before taking a screenshot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/LogCapture.h"
#include "engine/render/RichText.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "foundation/game/RemoteGlobalConfig.h"
#include "menus/avatar/AvatarView.h"
#include "menus/avatar/AvatarViewUpdater.h"
#include "menus/currency/BalancePanel.h"
#include "menus/currency/CurrencyFormat.h"
#include "menus/currency/CurrencyView.h"
#include "menus/currency/CurrencyViewUpdater.h"
#include "tests/menus/MenuTestKit.h"

namespace carrom::testing {
namespace {

using namespace menu_look;

// The blank 4 by 4 texture carries no information. A test recognises which sprite a look-up
// returned by the name set here.
std::shared_ptr<eng::Sprite> Dot(const std::string& name) {
    auto sprite = eng::Sprite::Create(eng::Texture::Blank(4, 4));
    sprite->SetName(name);
    return sprite;
}

// Model and sprite share one name, so a look-up by model name can be checked against the name of
// the sprite it returns.
std::shared_ptr<SkinModel> Model(const std::string& name) {
    return std::make_shared<SkinModel>(name, Dot(name));
}

TEST(SkinInfo, LookupsAreExactWithDefaultsOnlyForAvatarsFramesAndFlags) {
    SkinInfo::Content content;
    // The defaults have names that no entry uses, so falling back can be told apart from a hit.
    content.defaultAvatar = Dot("default avatar");
    content.avatars = {Model("MaleAvatar 0")};
    content.defaultFrame = Dot("default frame");
    content.frames = {Model("FrameGold")};
    content.strikers = {Model("StrikerDefault")};
    content.pucks = {Model("PuckDefaultWhite")};
    content.powers = {Model("PowerDefault")};
    content.cups = {Model("Rookie")};
    content.defaultFlag = Dot("default flag");
    content.flags = {Dot("IN")};
    SkinInfo skins(content);

    EXPECT_EQ(skins.GetAvatarSprite("MaleAvatar 0")->Name(), "MaleAvatar 0");
    // This differs from the stored name in letter case alone, and that is enough to miss and fall
    // back to the default.
    EXPECT_EQ(skins.GetAvatarSprite("maleavatar 0")->Name(), "default avatar");
    EXPECT_EQ(skins.GetFrameSprite("FrameNone")->Name(), "default frame");
    EXPECT_EQ(skins.GetFlagSprite("IN")->Name(), "IN");
    EXPECT_EQ(skins.GetFlagSprite("in")->Name(), "default flag") << "country codes compare exactly";
    EXPECT_EQ(skins.GetCupSprite("Rookie")->Name(), "Rookie");

    // Capturing starts after the avatar, frame and flag look-ups, so the entries counted below
    // come from the kinds that have no default. For those a miss answers null, which a caller has
    // to handle.
    eng::LogCapture log;
    EXPECT_EQ(skins.GetStrikerSprite("StrikerNone"), nullptr);
    // The same miss is repeated on purpose: it must still answer null, while the count below
    // allows just one message for the two calls.
    EXPECT_EQ(skins.GetStrikerSprite("StrikerNone"), nullptr);
    EXPECT_EQ(skins.GetPuckSprite("PuckDefaultwhite"), nullptr);
    EXPECT_EQ(skins.GetPowerSprite(""), nullptr);
    EXPECT_EQ(skins.GetStrikerSprite("StrikerDefault")->Name(), "StrikerDefault");
    int misses = 0;
    // The comparison yields 0 or 1, so this adds one per message naming the skin. Two calls that
    // both logged would give 2.
    for (const auto& entry : log.Entries()) misses += entry.message.find("StrikerNone") != std::string::npos;
    EXPECT_EQ(misses, 1) << "a missing skin is reported once, not on every look-up";

    // The player's own picture: its 128-pixel corner, named "IdentityAvatar"; added twice, both stay and
    // the first answers; removing takes both.
    auto first = eng::Texture::Blank(300, 200), second = eng::Texture::Blank(64, 64);
    // At 300 by 200 this texture is larger than 128 both ways, so the crop can be measured. The
    // second one is smaller, so a wrong choice between the two would show in the size as well.
    skins.AddAvatar(first);
    skins.AddAvatar(second);
    // One avatar from the content plus the two added ones.
    ASSERT_EQ(skins.Avatars().size(), 3u);
    auto identity = skins.GetAvatarSprite("IdentityAvatar");
    // Both added avatars carry the same name, so the texture pointer is what shows that the first
    // one answered.
    EXPECT_EQ(identity->GetTexture(), first);
    EXPECT_EQ(identity->Name(), "IdentityAvatar");
    EXPECT_FLOAT_EQ(identity->TextureRect().width, 128);
    EXPECT_FLOAT_EQ(identity->TextureRect().height, 128);
    EXPECT_FLOAT_EQ(identity->Pivot().x, 0.5f);
    skins.RemoveAvatar();
    // Both added pictures go in one call, 3 - 2 = 1, and the name then falls back to the default
    // like any unknown one.
    ASSERT_EQ(skins.Avatars().size(), 1u);
    EXPECT_EQ(skins.GetAvatarSprite("IdentityAvatar")->Name(), "default avatar");
}

TEST(SkinArt, TheShippedCatalogueHoldsEveryNameTheGameUses) {
    eng::Engine engine;
    // Opened before the load, so that messages logged while the art is read are captured too.
    eng::LogCapture log;
    auto skins = SkinArt::Load(SourceAssets() / "art");
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.level, eng::LogLevel::Warn) << entry.line;

    std::vector<std::string> avatars;
    for (const auto& model : skins->Avatars()) avatars.push_back(model->Name());
    // Comparing whole vectors fixes the order as well as the names, so inserting or moving an
    // avatar in the catalogue fails here.
    EXPECT_EQ(avatars, (std::vector<std::string>{"AvatarDefault", "MaleAvatar 0", "MaleAvatar 1", "MaleAvatar 2",
                                                 "FemaleAvatar 0", "FemaleAvatar 1", "MaleAvatar 3", "FemaleAvatar 2",
                                                 "MaleAvatar 4", "FemaleAvatar 3"}));
    // This searches the list directly. GetFrameSprite would answer a missing gold frame with the
    // default one and hide the gap.
    EXPECT_NE(SkinInfo::GetSprite(skins->Frames(), "FrameGold"), nullptr);
    auto config = RemoteGlobalConfig::CreateShipped(SourceAssets() / "config");
    const auto& inventory = config->Data().Inventory;
    // The names come from the shipped configuration, so an item added there without its art fails
    // here, with its skin in the message.
    for (const auto& item : inventory.Strikers) EXPECT_NE(skins->GetStrikerSprite(item.Skin), nullptr) << item.Skin;
    for (const auto& item : inventory.Powers) EXPECT_NE(skins->GetPowerSprite(item.Skin), nullptr) << item.Skin;
    for (const auto& item : inventory.Pucks) EXPECT_NE(skins->GetPuckSprite(item.Skin), nullptr) << item.Skin;
    for (const auto& league : config->Data().Leagues)
        EXPECT_NE(skins->GetCupSprite(league.Name), nullptr) << league.Name;
    // If both codes fell back to the default flag, the two pointers would be equal.
    EXPECT_NE(skins->GetFlagSprite("IN"), skins->GetFlagSprite("XX"));
    // Pieces keep one world unit across their 100-unit box, as the table's own art does.
    auto striker = skins->GetStrikerSprite("StrikerDefault");
    // Pixel width divided by pixels per unit is the width in world units: 256 pixels at 256 per
    // unit would give 1.
    EXPECT_FLOAT_EQ(striker->TextureRect().width / striker->PixelsPerUnit(), 1);
}

// Every skin of the catalogue on one sheet, each in its own cell: the picture for looking at, and the
// colours each must show where it stands.
TEST(SkinArt, EverySkinDrawsOnASheet) {
    std::vector<std::pair<std::string, std::shared_ptr<eng::Sprite>>> cells;
    MenuScreen screen([&](MenuScreen& s, eng::Scene&, eng::SceneObject& canvas) {
        auto add = [&](const SkinInfo::Models& models) {
            for (const auto& model : models) cells.emplace_back(model->Name(), model->Sprite());
        };
        add(s.skins->Avatars());
        add(s.skins->Frames());
        add(s.skins->Strikers());
        add(s.skins->Pucks());
        add(s.skins->Powers());
        add(s.skins->Cups());
        // Flags are stored as plain sprites without a model around them, so the sprite's own name
        // labels the cell.
        for (const auto& flag : s.skins->Flags()) cells.emplace_back(flag->Name(), flag);
        cells.emplace_back("Coins", MenuArt::Current().Coins());
        cells.emplace_back("Gems", MenuArt::Current().Gems());
        for (size_t i = 0; i < cells.size(); ++i) {
            // Six columns, 162 apart, with rows 200 apart. The row relies on integer division:
            // cell 7 gives column 1 and row 1, so x = -243 and y = 600. The steps exceed the 150
            // by 180 cell, which leaves gaps of 12 and 20.
            float x = -405 + float(i % 6) * 162, y = 800 - float(i / 6) * 200;
            auto& cell = Panel(canvas, "Cell " + cells[i].first, MenuArt::Current().RaisedPanel(), {x, y}, {150, 180});
            // The picture is named after its skin inside a cell named "Cell " plus the skin. The
            // pixel checks below find it by that path.
            auto& picture = Centered(cell.GetObject(), cells[i].first, {0, 18}, {120, 120}).GetObject();
            picture.AddComponent<eng::Image>().SetSprite(cells[i].second);
            Label(cell.GetObject(), "Name", cells[i].first, 15, TextOnDark, {0, -66}, {150, 36});
        }
    });
    Picture sheet(screen.driver.Screenshot("skins"));
    // The box reaches just 3 pixels around the picture's middle, so a colour must be at the centre
    // and not merely somewhere in the cell.
    auto centre = [&](const std::string& name) {
        auto p = screen.driver.ScreenPointOf("Cell " + name + "/" + name);
        return PixelRect::Around(p.x, p.y, 3);
    };
    EXPECT_TRUE(sheet.Contains(centre("StrikerDefault"), StrikerBlue, 12)) << "the striker's centre dot";
    EXPECT_TRUE(sheet.Contains(centre("PuckDefaultWhite"), Rgb::Hex(0xc9b48a), 12));
    // Either of two shades is accepted at the gem's centre.
    EXPECT_TRUE(sheet.Contains(centre("Gems"), GemBlue, 16) || sheet.Contains(centre("Gems"), Rgb::Hex(0x1c7b88), 16));
    auto gold = screen.driver.ScreenRectOf("Cell FrameGold/FrameGold");
    EXPECT_GT(sheet.Count(PixelRect::Of(gold), CoinYellow, 16), 200) << "the gold frame's ring";
    EXPECT_FALSE(sheet.Contains(centre("FrameGold"), CoinYellow, 16)) << "the frame leaves its middle open";
}

TEST(Currency, FormattedAmountsAndTheBalancePanelFollowingTheSaveLive) {
    EXPECT_EQ(GetFormatString(CurrencyData(CurrencyType::Gems, 5)), "5 Gems");
    EXPECT_EQ(GetFormatString(CurrencyData(CurrencyType::Coins, 250)), "250 Coins");

    BalancePanel* panel = nullptr;
    MenuScreen screen([&](MenuScreen&, eng::Scene&, eng::SceneObject& canvas) {
        // The return type is spelled out because a lambda with a deduced type would return a copy
        // of the component, and the panel needs the address of the one on the canvas.
        auto view = [&](const char* name, CurrencyType type, float x) -> CurrencyView& {
            auto& box = Panel(canvas, name, MenuArt::Current().DarkPanel(), {x, 820}, {440, 120});
            auto& icon = Centered(box.GetObject(), "Icon", {-160, 0}, {96, 96}).GetObject();
            icon.AddComponent<eng::Image>();
            auto& image = icon.AddComponent<CurrencyImage>();
            // Both icons receive both sprites, so showing the right one depends on the currency
            // type. The yellow and blue pixel counts at the end would expose a mix-up.
            image.SetSprites(
                {{CurrencyType::Coins, MenuArt::Current().Coins()}, {CurrencyType::Gems, MenuArt::Current().Gems()}});
            auto& amount = Label(box.GetObject(), "Amount", "", 56, TextOnDark, {50, 0}, {300, 100});
            auto& currency = box.GetObject().AddComponent<CurrencyView>();
            currency.SetCurrencyType(type);
            currency.AddImage(image);
            currency.SetValueText(&amount);
            box.GetObject().AddComponent<CurrencyViewUpdater>();
            return currency;
        };
        auto& coins = view("Coins", CurrencyType::Coins, -240);
        auto& gems = view("Gems", CurrencyType::Gems, 240);
        panel = &canvas.AddComponent<BalancePanel>();
        panel->SetViews(&coins, &gems);
    });
    auto first = panel->Views(), second = panel->Views();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0], panel->GetView(CurrencyType::Coins));
    EXPECT_EQ(first[1], panel->GetView(CurrencyType::Gems));
    EXPECT_NE(&first, &second);
    // Neither view has this type, so the answer is null and not one of the two existing views.
    EXPECT_EQ(panel->GetView(static_cast<CurrencyType>(7)), nullptr);

    // Reads the label afresh at each call, so the same expression serves before and after a
    // change.
    auto shown = [&](CurrencyType type) { return panel->GetView(type)->ValueText()->GetText(); };
    // The starting balance is read and not assumed, which keeps the test independent of what the
    // kit puts in the save.
    const int coins = screen.save->GetCurrencyProperty(CurrencyType::Coins)->Value();
    EXPECT_EQ(shown(CurrencyType::Coins), std::to_string(coins)) << "shown as soon as injected";
    screen.save->ChangeBalance(CurrencyType::Coins, 1200, false);
    screen.save->ChangeBalance(CurrencyType::Gems, 35, false);
    screen.driver.Frame();
    EXPECT_EQ(shown(CurrencyType::Coins), std::to_string(coins + 1200));
    // A held-back change is in the file but not yet on the panel.
    const int gems = screen.save->GetCurrencyProperty(CurrencyType::Gems)->Value();
    // The baseline was read after the 35 gems were added. Starting from 100, the panel shows 135
    // and must stay there, although the balance is now 115.
    screen.save->ChangeBalance(CurrencyType::Gems, -20, true);
    screen.driver.Frame();
    EXPECT_EQ(shown(CurrencyType::Gems), std::to_string(gems));

    Picture picture(screen.driver.Screenshot("balance"));
    EXPECT_GT(picture.Count(PixelRect::Of(screen.driver.ScreenRectOf("Coins/Icon")), CoinYellow, 16), 150);
    EXPECT_GT(picture.Count(PixelRect::Of(screen.driver.ScreenRectOf("Gems/Icon")), GemBlue, 16), 150);
    EXPECT_GT(picture.Count(PixelRect::Of(screen.driver.ScreenRectOf("Coins/Amount")), Rgb::Hex(0xffffff), 40), 40)
        << "the amount is written in white on the dark panel";
}

TEST(AvatarView, CardsShowProfilesEscapedAndFollowThePlayersOwn) {
    AvatarView* mine = nullptr;
    AvatarView* theirs = nullptr;
    MenuScreen screen([&](MenuScreen&, eng::Scene&, eng::SceneObject& canvas) {
        auto card = [&](const char* name, float y) -> AvatarView& {
            auto& root = Panel(canvas, name, MenuArt::Current().RaisedPanel(), {0, y}, {760, 260}).GetObject();
            auto& avatar = Centered(root, "Avatar", {-240, 0}, {200, 200}).GetObject().AddComponent<eng::Image>();
            // The frame shares the avatar's centre and is 224 wide against 200, so it reaches 12
            // units past the picture on each side.
            auto& frame = Centered(root, "Frame", {-240, 0}, {224, 224}).GetObject().AddComponent<eng::Image>();
            auto& nameText = Label(root, "Name", "", 52, TextOnDark, {110, 40}, {440, 80}, eng::TextAlignment::Left);
            auto& level =
                Label(root, "Level", "", 40, TextOnDarkSecondary, {110, -50}, {440, 70}, eng::TextAlignment::Left);
            nameText.SetWrapping(false);
            auto& view = root.AddComponent<AvatarView>();
            view.SetAvatarImage(&avatar);
            view.SetFrameImage(&frame);
            view.SetNameText(&nameText);
            view.SetLevelText(&level);
            return view;
        };
        mine = &card("MyCard", 300);
        // Just this card gets the updater. The other is filled once through SetProfile and shows
        // whatever profile it was handed.
        mine->GetObject().AddComponent<AvatarViewUpdater>();
        theirs = &card("TheirCard", -100);
    });
    // A reference into the live save, so the values set below reach the profile that the card
    // follows.
    ProfileData& profile = screen.save->Profile();
    EXPECT_EQ(mine->NameText()->GetText(), profile.name.Value()) << "filled as soon as injected";
    EXPECT_EQ(mine->AvatarImage()->GetSprite(), screen.skins->GetAvatarSprite(profile.avatarSkin.Value()));

    profile.name.SetValue("Asha");
    profile.avatarSkin.SetValue("FemaleAvatar 1");
    profile.level.SetValue(4);
    screen.driver.Frame();
    EXPECT_EQ(mine->NameText()->GetText(), "Asha");
    EXPECT_EQ(mine->LevelText()->GetText(), "4");
    // The sprites are compared by pointer, which relies on the catalogue returning the same object
    // for the same name.
    EXPECT_EQ(mine->AvatarImage()->GetSprite(), screen.skins->GetAvatarSprite("FemaleAvatar 1"));

    // A name from another player is text, never markup; an unknown avatar or frame shows the defaults.
    ProfileData other;
    // The name holds both an angle-bracket tag and a square-bracket one, and each has to survive
    // as typed.
    other.name.SetValue("<color=red>Raj</color> [b]");
    other.level.SetValue(12);
    other.avatarSkin.SetValue("SomeoneElsesPicture");
    other.frameSkin.SetValue("FrameNone");
    theirs->SetProfile(other);
    EXPECT_EQ(theirs->LevelText()->GetText(), "12");
    // The label's text is escaped, so it is reduced to plain text before comparing. A tag taken as
    // markup would be missing from the result.
    EXPECT_EQ(eng::RichText::PlainText(theirs->NameText()->GetText()), "<color=red>Raj</color> [b]");
    EXPECT_EQ(theirs->AvatarImage()->GetSprite(), screen.skins->GetAvatarSprite("AvatarDefault"));
    EXPECT_EQ(theirs->FrameImage()->GetSprite(), screen.skins->GetFrameSprite(""));

    Picture picture(screen.driver.Screenshot("cards"));
    auto frame = screen.driver.ScreenRectOf("MyCard/Frame");
    EXPECT_GT(picture.Count(PixelRect::Of(frame), CoinYellow, 16), 200) << "the gold frame around the avatar";
    auto name = screen.driver.ScreenRectOf("TheirCard/Name");
    EXPECT_GT(picture.Count(PixelRect::Of(name), Rgb::Hex(0xffffff), 40), 60) << "the name is written";
    // The frame belongs to the upper card and the name to the lower one: the frame's bottom edge
    // is at 300 - 112 = 188, the name's top edge at -100 + 40 + 40 = -20.
    EXPECT_FALSE(name.Overlaps(frame));
    // A working colour tag would have painted part of the name red.
    EXPECT_FALSE(picture.Contains(PixelRect::Of(name), Rgb::Hex(0xff0000), 40)) << "no markup took effect";
}

}  // namespace
}  // namespace carrom::testing
