/*
 * Places pages at numbered slots along the scroll view's content and eases the content towards a
 * target slot. A slot is a position and may lie outside the page range in endless mode;
 * IndexOfSlot maps it back to a page index. Drags, buttons and GoToPanel all end in SnapToSlot,
 * which only records the target, and OnLateUpdate does the moving. UpdateSelection compares the
 * resulting index with the last one to update the marks and raise the event.
 */
#include "engine/ui/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace eng {
namespace {

// Keeps the remainder non-negative, unlike %: Mod(-1, 5) is 4. An empty ring gives 0.
int Mod(int a, int n) {
    return n <= 0 ? 0 : ((a % n) + n) % n;
}

}  // namespace

ScrollView* ScrollSnap::View() const {
    return GetObject().GetComponent<ScrollView>();
}

SceneObject* ScrollSnap::Page(int index) const {
    return index >= 0 && index < PageCount() ? _pages[size_t(index)].Get() : nullptr;
}

float ScrollSnap::PageWidth() const {
    ScrollView* view = View();
    return view ? view->Viewport()->Size().x : 0;
}

// Fractional while between pages: content at -450 with a pitch of 300 is at slot 1.5. Without a
// view, content or positive pitch it is 0.
float ScrollSnap::CurrentSlot() const {
    ScrollView* view = View();
    float pitch = Pitch();
    if (!view || !view->Content() || pitch <= 0) return 0;
    return -view->Content()->AnchoredPosition().x / pitch;
}

int ScrollSnap::IndexOfSlot(int slot) const {
    int n = PageCount();
    if (n == 0) return -1;
    return _endless ? Mod(slot, n) : std::clamp(slot, 0, n - 1);
}

int ScrollSnap::CenteredIndex() const {
    return IndexOfSlot(int(std::lround(CurrentSlot())));
}

void ScrollSnap::Arrange() {
    ScrollView* view = View();
    if (!view || !view->Content()) return;
    // Pages destroyed elsewhere leave empty references, which have to go before the loop below
    // dereferences them.
    std::erase_if(_pages, [](const Ref<SceneObject>& p) { return !p; });
    RectTransform* content = view->Content();
    view->SetVertical(false);
    view->SetMovementType(_endless ? ScrollView::MovementType::Unrestricted : ScrollView::MovementType::Clamped);
    float width = PageWidth(), pitch = Pitch();
    int n = PageCount();
    // The content starts at the viewport's left edge: page slot s is centred when it stands at -s * pitch.
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    // There is no gap after the last page: three pages of 300 with spacing 20 give 3 * 320 - 20 =
    // 940.
    content->SetSizeDelta({std::max(0.0f, n * pitch - _spacing), 0});
    float slotNow = CurrentSlot();
    for (int i = 0; i < n; ++i) {
        RectTransform& rt = RectTransform::Of(*_pages[size_t(i)]);
        int slot = i;
        // Moves each page by whole turns of the ring to the slot nearest the view. With three
        // pages and the view at slot 4, pages 0, 1 and 2 go to slots 3, 4 and 5.
        if (_endless) slot = i + n * int(std::lround((slotNow - float(i)) / float(n)));
        rt.SetAnchors({0, 0}, {0, 1});
        rt.SetPivot({0.5f, 0.5f});
        rt.SetSizeDelta({width, 0});
        rt.SetAnchoredPosition({width * 0.5f + float(slot) * pitch, 0});
    }
}

void ScrollSnap::Add(SceneObject& page, int index) {
    ScrollView* view = View();
    index = std::clamp(index, 0, PageCount());
    if (view && view->Content()) page.SetParent(&view->Content()->GetObject(), false);
    _pages.insert(_pages.begin() + index, Ref<SceneObject>(&page));
    Arrange();
    UpdateSelection();
}

void ScrollSnap::Remove(int index) {
    if (index < 0 || index >= PageCount()) return;
    Ref<SceneObject> page = _pages[size_t(index)];
    _pages.erase(_pages.begin() + index);
    // The page left the list before this call, so code reacting to its destruction no longer finds
    // it there.
    if (SceneObject* p = page.Get(); p && !p->IsDestroyPending()) p->Destroy();
    Arrange();
    if (PageCount() > 0) {
        // The rest have closed up, so the view settles on a slot that still exists: removing the
        // last of three pages while on slot 2 snaps to slot 1.
        int slot = int(std::lround(CurrentSlot()));
        if (!_endless) slot = std::clamp(slot, 0, PageCount() - 1);
        SnapToSlot(slot);
    }
    UpdateSelection();
}

void ScrollSnap::SnapToSlot(int slot) {
    _targetSlot = slot;
    _snapping = true;
    // Stops the scroll view's own motion, which would otherwise work against the snap.
    if (ScrollView* view = View()) view->StopMovement();
}

void ScrollSnap::GoToPanel(int index) {
    int n = PageCount();
    if (n == 0) return;
    index = std::clamp(index, 0, n - 1);
    int here = int(std::lround(CurrentSlot()));
    int slot = index;
    // From slot 4 of five pages, page 0 gives Mod(0 - 4 + 2, 5) - 2 = 1, so the view goes one step
    // on to slot 5 instead of four back.
    if (_endless) slot = here + (Mod(index - here + n / 2, n) - n / 2);  // the nearest slot of that page
    SnapToSlot(slot);
}

void ScrollSnap::GoToNextPanel() {
    // Counting from a pending target lets quick presses add up: two from slot 0 lead to slot 2
    // even if the content has barely moved.
    int here = _snapping ? _targetSlot : int(std::lround(CurrentSlot()));
    if (!_endless && here + 1 >= PageCount()) return;
    SnapToSlot(here + 1);
}

void ScrollSnap::GoToPreviousPanel() {
    int here = _snapping ? _targetSlot : int(std::lround(CurrentSlot()));
    if (!_endless && here - 1 < 0) return;
    SnapToSlot(here - 1);
}

void ScrollSnap::SetEndless(bool endless) {
    _endless = endless;
    Arrange();
}

void ScrollSnap::SetPreviousButton(Button* button) {
    // The old button's listener is removed first, so it no longer turns pages here. Null just
    // detaches.
    if (Button* old = _previous.Get()) old->OnClick().RemoveListener(_previousListener);
    _previous = button;
    if (button) _previousListener = button->OnClick().AddListener([this] { GoToPreviousPanel(); });
}

void ScrollSnap::SetNextButton(Button* button) {
    if (Button* old = _next.Get()) old->OnClick().RemoveListener(_nextListener);
    _next = button;
    if (button) _nextListener = button->OnClick().AddListener([this] { GoToNextPanel(); });
}

void ScrollSnap::SetPagination(SceneObject* container) {
    _pagination = container;
    // Resetting to -1 makes the new marks get filled in even if the page is unchanged; the
    // selected event is raised again as well when there is a page.
    _selected = -1;
    UpdateSelection();
}

void ScrollSnap::UpdateSelection() {
    // During a snap the destination counts, so pages passed on the way are not reported.
    int index = _dragging || !_snapping ? CenteredIndex() : IndexOfSlot(_targetSlot);
    if (index == _selected) return;
    _selected = index;
    if (SceneObject* marks = _pagination.Get()) {
        int i = 0;
        // The counter advances only on toggles, so other children do not shift the marks.
        for (auto& child : marks->Children())
            if (auto* toggle = child->GetComponent<Toggle>()) toggle->SetIsOnWithoutNotify(i++ == index);
    }
    if (index >= 0) _onSelected.Invoke(index);
}

void ScrollSnap::OnBeginDrag(PointerEventData&) {
    ScrollView* view = View();
    if (!view || !view->IsActiveAndEnabled()) return;
    _dragging = true;
    _snapping = false;
    // The release is judged against this slot, which limits a drag to one page either way.
    _dragStartSlot = int(std::lround(CurrentSlot()));
}

void ScrollSnap::OnEndDrag(PointerEventData&) {
    if (!_dragging) return;
    _dragging = false;
    ScrollView* view = View();
    float velocity = view ? view->Velocity().x : 0;
    int slot = int(std::lround(CurrentSlot()));
    // Content moving left (negative speed) brings the next page in.
    if (std::abs(velocity) >= _swipeVelocity) slot = _dragStartSlot + (velocity < 0 ? 1 : -1);
    // From start slot 2, a release at 2.6 rounds to 3, and one at 4.2 is also held to 3.
    slot = std::clamp(slot, _dragStartSlot - 1, _dragStartSlot + 1);
    // The inner max keeps the upper bound from falling below 0 when there are no pages, which
    // std::clamp does not allow.
    if (!_endless) slot = std::clamp(slot, 0, std::max(0, PageCount() - 1));
    SnapToSlot(slot);
}

void ScrollSnap::OnStart() {
    Arrange();
    // A snap requested before the start is kept.
    if (PageCount() > 0 && !_snapping) SnapToSlot(IndexOfSlot(int(std::lround(CurrentSlot()))));
}

void ScrollSnap::OnLateUpdate() {
    ScrollView* view = View();
    if (!view || !view->Content()) return;
    // Repeated every frame so that viewport size and spacing changes are picked up and endless
    // pages move round ahead of the view.
    Arrange();
    if (_snapping && !_dragging && PageCount() > 0) {
        view->StopMovement();
        RectTransform* content = view->Content();
        Vec2 position = content->AnchoredPosition();
        float target = -float(_targetSlot) * Pitch();
        // Covers a share of the remaining distance: 12 per second at 1/60 s is 0.2. The cap at 1
        // stops a long frame from overshooting.
        float step = std::min(1.0f, Time::UnscaledDeltaTime() * _snapSpeed);
        position.x += (target - position.x) * step;
        bool done = std::abs(target - position.x) < 0.5f;
        if (done) position.x = target;
        content->SetAnchoredPosition(position);
        if (done) {
            // Cleared before the events, so a listener that starts another snap does not have it
            // cancelled here.
            _snapping = false;
            UpdateSelection();
            _onCentered.Invoke(CenteredIndex());
        }
    }
    UpdateSelection();
}

void ScrollSnap::Unsubscribe() {
    if (Button* b = _previous.Get()) b->OnClick().RemoveListener(_previousListener);
    if (Button* b = _next.Get()) b->OnClick().RemoveListener(_nextListener);
}

// The button listeners capture this object, so they must not outlive it.
void ScrollSnap::OnDestroyed() {
    Unsubscribe();
}

}  // namespace eng
