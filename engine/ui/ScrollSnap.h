#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button;
class ScrollView;
class SceneObject;

// A horizontal list of pages on the scroll view of the same object, each page as wide as the
// viewport. After a drag it snaps to a page, one page at a time: to the next or previous page when
// the swipe was fast enough or passed half a page, else back. In endless mode the pages form a
// ring and the list never ends. The pages are the list's own: it parents them under the content
// and places them. Pagination marks are the toggles under a container, the one at the centred
// index on.
class ScrollSnap : public Component, public IBeginDragHandler, public IEndDragHandler {
public:
    int PageCount() const { return int(_pages.size()); }
    SceneObject* Page(int index) const;
    // `index` 0 puts the page in front; past the end appends.
    void Add(SceneObject& page, int index);
    void AddToFront(SceneObject& page) { Add(page, 0); }
    void AddToBack(SceneObject& page) { Add(page, PageCount()); }
    // Takes the page out of the list and destroys it (a page already being destroyed is only taken out).
    void Remove(int index);

    // The page nearest the centre of the view.
    int CenteredIndex() const;
    void GoToPanel(int index);
    void GoToNextPanel();
    void GoToPreviousPanel();
    bool IsSnapping() const { return _snapping; }

    bool Endless() const { return _endless; }
    void SetEndless(bool endless);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    // How fast a snap closes in (per second) and how fast a swipe must be to turn a page (units/s).
    float SnapSpeed() const { return _snapSpeed; }
    void SetSnapSpeed(float speed) { _snapSpeed = speed; }
    float SwipeVelocityThreshold() const { return _swipeVelocity; }
    void SetSwipeVelocityThreshold(float velocity) { _swipeVelocity = velocity; }

    void SetPreviousButton(Button* button);
    void SetNextButton(Button* button);
    Button* PreviousButton() const { return _previous.Get(); }
    Button* NextButton() const { return _next.Get(); }
    void SetPagination(SceneObject* container);

    // The page nearest the centre changed (while dragging too).
    UiEvent<int>& OnPanelSelected() { return _onSelected; }
    // A snap came to rest on a page.
    UiEvent<int>& OnPanelCentered() { return _onCentered; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;

private:
    ScrollView* View() const;
    float PageWidth() const;
    float Pitch() const { return PageWidth() + _spacing; }
    float CurrentSlot() const;
    int IndexOfSlot(int slot) const;
    void SnapToSlot(int slot);
    void Arrange();
    void UpdateSelection();
    void Unsubscribe();

    std::vector<Ref<SceneObject>> _pages;
    bool _endless = false;
    float _spacing = 0;
    float _snapSpeed = 12;
    float _swipeVelocity = 300;
    bool _snapping = false;
    int _targetSlot = 0;
    int _dragStartSlot = 0;
    bool _dragging = false;
    int _selected = -1;
    Ref<Button> _previous, _next;
    ListenerId _previousListener = 0, _nextListener = 0;
    Ref<SceneObject> _pagination;
    UiEvent<int> _onSelected, _onCentered;
};

}  // namespace eng
