/*
 * Lays out a board in a small pool of rows and keeps it right while the list moves. A new board
 * sizes the content, fills the pool from the first player down and fills both pinned copies of the
 * player's row; from then on each scroll event first recycles rows and then updates the pins,
 * which need the recycled positions. A row's place doubles as an index: the player below it sits
 * at index Place and the one above at Place - 2. This relies on the players being sorted by place,
 * starting at 1 and without gaps.
 */
#include "social/leaderboard/ScrollView.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "server/leaderboard/LeaderboardResponse.h"
#include "social/leaderboard/LeaderboardTexts.h"

namespace carrom {

void ScrollView::SetParts(Parts parts) {
    _playerTopElement = parts.playerTopElement;
    _playerBottomElement = parts.playerBottomElement;
    // Clearing first lets a second call replace the pool. The order given here is the order in
    // which rows are filled from the top.
    _leaderBoardElements.clear();
    for (auto* row : parts.leaderBoardElements) _leaderBoardElements.emplace_back(row);
    _scrollRect = parts.scrollRect;
    _content = parts.content;
    _noResultMessage = parts.noResultMessage;
}

void ScrollView::OnCreated() {
    if (auto* scroll = _scrollRect.Get())
        _scrollListener = scroll->OnValueChanged().AddListener([this](eng::Vec2) { OnScrolled(); });
}

void ScrollView::OnDestroyed() {
    if (auto* scroll = _scrollRect.Get()) scroll->OnValueChanged().RemoveAllListeners();
}

std::vector<LeaderboardsElementController*> ScrollView::DisplayOrder() const {
    std::vector<LeaderboardsElementController*> rows;
    for (const auto& row : _dynamicList)
        if (auto* r = row.Get()) rows.push_back(r);
    return rows;
}

void ScrollView::SetScrollViewValues(const std::optional<PlayerDto>& currentPlayer, std::vector<PlayerDto> elements) {
    auto* scroll = _scrollRect.Get();
    if (scroll) scroll->SetVertical(elements.size() > 5);
    // Winnings of 0 count as no result. This path leaves the rows as they are; hiding them is the
    // work of ResetValues.
    if (!currentPlayer || currentPlayer->GoldWeeklyWinnings <= 0) {
        if (auto* message = _noResultMessage.Get()) message->SetActive(true);
        return;
    }
    // Forgotten before the refill, because Fill sets it only when it meets the player's own place.
    _playerMidElement = {};
    _currentPlayerPlace = currentPlayer->Place;
    if (auto* message = _noResultMessage.Get()) message->SetActive(false);
    _elements = std::move(elements);
    _dynamicList.clear();

    const float pitch = float(_scrollElementOffset);
    if (auto* content = _content.Get()) {
        // With a pitch of 188, 20 players give 188 * 13 = 2444, and 3 players give -752, which is
        // raised to -94. The size is cast to int first, since an unsigned 3 - 7 would wrap round
        // to a huge number.
        float offset = std::max(-0.5f * pitch, pitch * float(int(_elements.size()) - VisibleRows));
        content->SetSizeDelta({content->SizeDelta().x, offset});
    }
    if (scroll) {
        // A fling still running would carry the new board away from its start. Should these calls
        // raise a scroll event, it finds an empty row list and no player row, and changes nothing.
        scroll->StopMovement();
        scroll->SetNormalizedPosition({1, 1});
    }
    for (size_t i = 0; i < _leaderBoardElements.size() && i < _elements.size(); ++i) {
        auto* row = _leaderBoardElements[i].Get();
        if (!row) continue;
        Fill(*row, i);
        // Rows are placed by their centres: with a pitch of 188 the first stands at -94, the
        // second at -282.
        PlaceRow(*row, -(float(i) + 0.5f) * pitch);
        _dynamicList.emplace_back(row);
    }
    for (auto* pin : {_playerTopElement.Get(), _playerBottomElement.Get()})
        if (pin) pin->SetElement(*currentPlayer, true);
    SetPins();
    // Filling a pin also shows it, so both are visible by now. The list starts at its top, where
    // the upper copy is not needed; the lower one stays if no pool row holds the player.
    if (auto* top = _playerTopElement.Get()) top->Hide();
    if (auto* bottom = _playerBottomElement.Get(); bottom && !_playerMidElement) bottom->Show();
}

void ScrollView::ResetValues() {
    // Only hides rows; the stored players and the row order last until the next board.
    if (auto* top = _playerTopElement.Get()) top->ResetElement();
    if (auto* bottom = _playerBottomElement.Get()) bottom->ResetElement();
    for (const auto& row : _leaderBoardElements)
        if (auto* r = row.Get()) r->ResetElement();
}

void ScrollView::OnScrolled() {
    Recycle();
    SetPins();
}

void ScrollView::Fill(LeaderboardsElementController& row, size_t index) {
    const PlayerDto& player = _elements[index];
    bool isPlayer = player.Place == _currentPlayerPlace;
    row.SetElement(player, isPlayer);
    if (isPlayer) _playerMidElement = &row;
}

float ScrollView::RowY(LeaderboardsElementController& row) const {
    return eng::RectTransform::Of(row.GetObject()).AnchoredPosition().y;
}

// Where a pool row stands in the viewport: its place in the content plus how far the content has moved up.
float ScrollView::ViewportY(LeaderboardsElementController& row) const {
    float scrolled = _content ? _content->AnchoredPosition().y : 0;
    return RowY(row) + scrolled;
}

void ScrollView::PlaceRow(LeaderboardsElementController& row, float y) {
    auto& rect = eng::RectTransform::Of(row.GetObject());
    rect.SetAnchoredPosition({0, y});
}

void ScrollView::Recycle() {
    // Recycling starts once more rows are in use than _elementsCount, so with the default 14 it
    // takes at least 15. The second test protects the access to the fourth row below.
    if (int(_dynamicList.size()) <= _elementsCount || _dynamicList.size() < 4) return;
    const float pitch = float(_scrollElementOffset);
    const float topPin = -0.5f * pitch;
    const int count = int(_elements.size());
    // A fast fling moves more than a row per movement: each step runs until its condition no longer holds.
    for (size_t guard = 0; guard < _elements.size(); ++guard) {
        auto* fourth = _dynamicList[3].Get();
        auto* last = _dynamicList.back().Get();
        auto* first = _dynamicList.front().Get();
        if (!fourth || !last || !first) return;
        // At a pitch of 188 the fourth row starts at -658 and passes -93 when the content has
        // moved up by more than 565. The place limits keep the index used for the refill inside
        // the list.
        if (ViewportY(*fourth) > topPin + 1 && last->Place() < count && last->Place() >= 1) {
            // This row is about to show someone else; Fill sets the reference again if the new
            // player is the current one.
            if (_playerMidElement == eng::Ref<LeaderboardsElementController>(first)) _playerMidElement = {};
            _dynamicList.erase(_dynamicList.begin());
            _dynamicList.emplace_back(first);
            // `last` is still the row that was lowest before the move, so the moved row lands one
            // pitch beneath it. If that row has place 15, index 15 is the sixteenth player.
            PlaceRow(*first, RowY(*last) - pitch);
            Fill(*first, size_t(last->Place()));
            continue;
        }
        break;
    }
    for (size_t guard = 0; guard < _elements.size(); ++guard) {
        auto* second = _dynamicList[1].Get();
        auto* first = _dynamicList.front().Get();
        auto* last = _dynamicList.back().Get();
        if (!second || !first || !last) return;
        // The mirror case: the second row has sunk below -94, so a row is needed above the first.
        // A first row at place 6 takes index 4, the fifth player; at place 1 nothing is left
        // above.
        if (ViewportY(*second) < topPin && first->Place() > 1 && first->Place() - 2 < count) {
            if (_playerMidElement == eng::Ref<LeaderboardsElementController>(last)) _playerMidElement = {};
            _dynamicList.pop_back();
            _dynamicList.insert(_dynamicList.begin(), eng::Ref<LeaderboardsElementController>(last));
            PlaceRow(*last, RowY(*first) + pitch);
            Fill(*last, size_t(first->Place() - 2));
            continue;
        }
        break;
    }
}

void ScrollView::SetPins() {
    auto* mid = _playerMidElement.Get();
    // With the player outside the pool there is no position to compare, so the pins stay as last
    // set.
    if (!mid) return;
    auto* top = _playerTopElement.Get();
    auto* bottom = _playerBottomElement.Get();
    float y = ViewportY(*mid);
    // The pins' own positions serve as limits, so they must be measured in the same units as the
    // viewport. A player's row at or above the upper pin has its copy shown there.
    if (top && y >= RowY(*top)) {
        top->Show();
        if (bottom) bottom->Hide();
        return;
    }
    if (top) top->Hide();
    if (!bottom) return;
    // At or above the lower pin the real row is in view and the copy would double it.
    if (y >= RowY(*bottom))
        bottom->Hide();
    else
        bottom->Show();
}

void ScrollController::SetValues(const LeaderboardItemDto& board) {
    if (auto* view = _view.Get())
        view->SetScrollViewValues(board.CurrentUser, leaderboard_texts::UsableLeaders(board.Leaders));
}

void ScrollController::ResetValues() {
    if (auto* view = _view.Get()) view->ResetValues();
}

}  // namespace carrom
