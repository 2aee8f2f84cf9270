#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "server/leaderboard/LeaderboardResponse.h"
#include "social/leaderboard/LeaderboardsElement.h"

namespace carrom {

// A board's rows in a scrolling list. A small fixed pool of rows is moved and refilled as the list
// scrolls, so a board of any length costs the same; while the player's own row is out of view, a copy
// of it stays pinned at the top or the bottom edge.
//
// Positions are compared in the viewport's own units (its top at 0, downwards negative), one row pitch
// apart: a row moves from the top of the pool to its bottom once the fourth row has left the view at
// the top, and back once the second row comes down into view, which keeps a pitch of slack either way.
class ScrollView final : public eng::Component {
public:
    struct Parts {
        LeaderboardsElementController* playerTopElement = nullptr;
        LeaderboardsElementController* playerBottomElement = nullptr;
        std::vector<LeaderboardsElementController*> leaderBoardElements;
        eng::ScrollView* scrollRect = nullptr;
        eng::RectTransform* content = nullptr;
        eng::SceneObject* noResultMessage = nullptr;
    };
    // Rows shown in the viewport at once.
    static constexpr int VisibleRows = 7;

    void SetParts(Parts parts);
    void SetScrollElementOffset(int pitch) { _scrollElementOffset = pitch; }
    void SetElementsCount(int count) { _elementsCount = count; }

    LeaderboardsElementController* PlayerTopElement() const { return _playerTopElement.Get(); }
    LeaderboardsElementController* PlayerBottomElement() const { return _playerBottomElement.Get(); }
    const std::vector<eng::Ref<LeaderboardsElementController>>& LeaderboardElements() const {
        return _leaderBoardElements;
    }
    eng::ScrollView* ScrollRect() const { return _scrollRect.Get(); }
    eng::RectTransform* Content() const { return _content.Get(); }
    eng::SceneObject* NoResultMessage() const { return _noResultMessage.Get(); }
    // The pool rows in display order, top first.
    std::vector<LeaderboardsElementController*> DisplayOrder() const;
    LeaderboardsElementController* PlayerMidElement() const { return _playerMidElement.Get(); }

    // `currentPlayer` missing or without a result this week: the no-result message instead of rows.
    void SetScrollViewValues(const std::optional<PlayerDto>& currentPlayer, std::vector<PlayerDto> elements);
    void ResetValues();
    // The recycling and the pins, as on every movement of the list.
    void OnScrolled();

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    float ViewportY(LeaderboardsElementController& row) const;
    float RowY(LeaderboardsElementController& row) const;
    void PlaceRow(LeaderboardsElementController& row, float y);
    void Fill(LeaderboardsElementController& row, size_t index);
    void Recycle();
    void SetPins();

    int _scrollElementOffset = 188;
    int _elementsCount = 14;
    eng::Ref<LeaderboardsElementController> _playerTopElement, _playerBottomElement, _playerMidElement;
    std::vector<eng::Ref<LeaderboardsElementController>> _leaderBoardElements;
    eng::Ref<eng::ScrollView> _scrollRect;
    eng::Ref<eng::RectTransform> _content;
    eng::Ref<eng::SceneObject> _noResultMessage;
    std::vector<PlayerDto> _elements;
    std::vector<eng::Ref<LeaderboardsElementController>> _dynamicList;
    int _currentPlayerPlace = 0;
    eng::ListenerId _scrollListener = 0;
};

// One tab's list.
class ScrollController final : public eng::Component {
public:
    void SetView(ScrollView* view) { _view = view; }
    ScrollView* View() const { return _view.Get(); }
    void SetValues(const LeaderboardItemDto& board);
    void ResetValues();

private:
    eng::Ref<ScrollView> _view;
};

}  // namespace carrom
