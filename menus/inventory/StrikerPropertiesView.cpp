/*
 * Turns a striker's force, aim and time into segment counts for three progress lines. The
 * SetupData overloads differ only in where the records come from; they end in Show, which takes a
 * bonus, a present record and a record to reach. BuildStrikerProperties creates the lines, fills
 * them with segments and hands them to a new view. Without an item provider SetupData leaves the
 * lines as they are.
 */
#include "menus/inventory/StrikerPropertiesView.h"

#include <algorithm>

#include "engine/di/Resolver.h"
#include "engine/ui/Image.h"
#include "menus/items/ItemDataProvider.h"
#include "menus/look/MenuLook.h"

namespace carrom {

void StrikerPropertiesView::Construct(eng::Resolver& resolver) {
    _itemDataProvider = resolver.TryGet<ItemDataProvider>();
}

void StrikerPropertiesView::SetLines(ProgressLine* forceLine, ProgressLine* aimLine, ProgressLine* timeLine) {
    _forceLine = forceLine;
    _aimLine = aimLine;
    _timeLine = timeLine;
}

// Rounds to the nearest segment by adding half a unit before dividing. With a unit of 5, 12 gives
// 14 / 5 = 2 and 13 gives 15 / 5 = 3, while 2 gives none.
int StrikerPropertiesView::Segments(int value, int unit) {
    if (unit <= 0 || value <= 0) return 0;
    return (value + unit / 2) / unit;
}

void StrikerPropertiesView::SetupData(const std::string& skin, const StrikerParameters& powerUp) {
    if (!_itemDataProvider) return;
    const StrikerParameters& now = _itemDataProvider->GetStrikerParams(skin);
    // The same record as old and new means no segments to gain.
    Show(powerUp, now, now);
}

void StrikerPropertiesView::SetupData(const std::string& skin, int level, const StrikerParameters& powerUp) {
    if (!_itemDataProvider) return;
    // EntryAt limits the level to the table and accepts a null item, so an unknown skin shows
    // zeros.
    const StrikerParameters& then = ItemDataProvider::EntryAt(_itemDataProvider->GetStriker(skin), level);
    Show(powerUp, then, then);
}

void StrikerPropertiesView::SetupData(const std::string& skin) {
    if (_itemDataProvider) SetupData(skin, _itemDataProvider->GetCurrentPowerParams());
}

void StrikerPropertiesView::SetupData(const StrikerParameters& oldParams, const StrikerParameters& newParams) {
    if (_itemDataProvider) Show(_itemDataProvider->GetCurrentPowerParams(), oldParams, newParams);
}

void StrikerPropertiesView::Show(const StrikerParameters& powerUp, const StrikerParameters& oldParams,
                                 const StrikerParameters& newParams) {
    // Each value is rounded on its own, so a small gain may add no segment: at 5 a segment, 13 and
    // 17 both give 3, while 12 to 14 goes from 2 to 3.
    auto set = [](const eng::Ref<ProgressLine>& line, int unit, int bonus, int from, int to) {
        if (auto* l = line.Get()) l->SetProgress(Segments(bonus, unit), Segments(from, unit), Segments(to, unit));
    };
    set(_forceLine, _units.force, powerUp.Force, oldParams.Force, newParams.Force);
    set(_aimLine, _units.aim, powerUp.Aim, oldParams.Aim, newParams.Aim);
    set(_timeLine, _units.time, powerUp.Time, oldParams.Time, newParams.Time);
}

StrikerPropertiesView& BuildStrikerProperties(eng::SceneObject& parent, eng::Vec2 position, float width,
                                              float rowHeight) {
    using namespace menu_look;
    // With the default units a full line stands for 24 x 5 = 120 of force or aim, or 24 of time,
    // bonus included.
    constexpr int SegmentCount = 24;
    auto& root = Centered(parent, "Properties", position, {width, rowHeight * 3}).GetObject();
    // The label takes 3.5 row heights but at most 30% of the width. For a width of 200 and rows of
    // 20 that is min(70, 60) = 60, which leaves 140 for the line.
    const float labelWidth = std::min(rowHeight * 3.5f, width * 0.3f);
    const float lineWidth = width - labelWidth;
    const float lineHeight = rowHeight * 0.6f;
    const float step = lineWidth / SegmentCount;
    ProgressLine* lines[3] = {};
    const char* names[3] = {"Force", "Aim", "Time"};
    for (int row = 0; row < 3; ++row) {
        // Rows sit at plus one, zero and minus one row height around the centre.
        const float y = rowHeight * (1 - row);
        Label(root, names[row], names[row], rowHeight * 0.8f, TextOnDarkSecondary, {-width / 2 + labelWidth / 2, y},
              {labelWidth, rowHeight}, eng::TextAlignment::Left)
            .SetWrapping(false);
        const float lineX = -width / 2 + labelWidth + lineWidth / 2;
        auto& track = Plain(root, std::string(names[row]) + "Line", Rgb(0x0b1426), {lineX, y}, {lineWidth, lineHeight});
        auto& line = track.GetObject().AddComponent<ProgressLine>();
        for (int i = 0; i < SegmentCount; ++i) {
            // Segments are added from left to right, each centred in its step and 2 units
            // narrower, which leaves the gap between neighbours.
            auto& segment = Plain(track.GetObject(), "Segment", ProgressLine::Level,
                                  {-lineWidth / 2 + step * (i + 0.5f), 0}, {step - 2, lineHeight - 2});
            line.AddDivision(segment);
        }
        lines[row] = &line;
    }
    auto& view = root.AddComponent<StrikerPropertiesView>();
    view.SetLines(lines[0], lines[1], lines[2]);
    return view;
}

}  // namespace carrom
