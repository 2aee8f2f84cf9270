/*
 * Keeps a timeline of tweens and callbacks and plays it by moving the children to the position the
 * sequence has reached. The editing methods check that a change is allowed, then go through Place
 * and Shift, which keep item positions and the loop duration in step. Startup sorts the items, and
 * from then on Apply turns each step of loop time into a stretch of the timeline and walks the
 * items it touches. Children share ownership with outside handles, so they are detached and marked
 * ended when the sequence lets them go.
 */
#include "engine/tween/SequenceNode.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Slack in seconds for comparing positions, so that rounding in summed times neither skips a
// callback nor fires it twice.
constexpr double kTimeEpsilon = 1e-6;

}  // namespace

// Starts with no length; the editing methods extend it as steps are added.
SequenceNode::SequenceNode() : TweenNode(0, Ease::Linear) {}

SequenceNode::~SequenceNode() {
    // Handles to nested tweens may outlive the sequence; they read as ended.
    for (auto& item : _items)
        if (item.tween) {
            item.tween->_parent = nullptr;
            item.tween->_ended = true;
            item.tween->_playing = false;
        }
}

// Editing stops at the start because Apply relies on the order set by Startup. A refused edit is
// logged and leaves the timeline as it was.
bool SequenceNode::CanEdit(const char* what) const {
    if (!HasStarted() && IsActive()) return true;
    EngineLog::Warning(std::string("a sequence cannot take ") + what + " once it has started or ended");
    return false;
}

bool SequenceNode::Accept(const std::shared_ptr<TweenNode>& tween) {
    if (!CanEdit("a tween")) return false;
    if (!tween || !tween->CanBeNested()) {
        EngineLog::Warning("only a tween that has not started and sits in no sequence can go into a sequence");
        return false;
    }
    if (IsAncestorOrSelf(*tween)) {
        EngineLog::Warning("a sequence cannot hold itself");
        return false;
    }
    // Must come before Place, which reads the full duration to set the item's length and extend
    // the timeline.
    if (tween->Loops() < 0) {
        EngineLog::Warning("an endless tween inside a sequence plays one loop");
        tween->_loops = 1;
    }
    return true;
}

// Takes either a tween or a callback; a callback has length 0. A tween with delay 0.5 and duration
// 1 placed at 2 sits at 2.5 and stretches a shorter timeline to 3.5. The delayed position is also
// what a later Join starts from.
void SequenceNode::Place(double position, std::shared_ptr<TweenNode> tween, std::function<void()> callback) {
    Item item;
    item.position = std::max(0.0, position);
    if (tween) {
        item.position += tween->_delay;  // a nested tween's delay moves it along the timeline
        item.length = tween->FullDuration();
        tween->AttachTo(*this);
        item.tween = std::move(tween);
    } else {
        item.callback = std::move(callback);
    }
    _lastInsert = item.position;
    SetLoopDuration(std::max(LoopDuration(), item.position + item.length));
    _items.push_back(std::move(item));
}

// Leaves _lastInsert alone, so a caller has to set it afterwards, directly or through Place.
void SequenceNode::Shift(double seconds) {
    for (auto& item : _items) item.position += seconds;
    SetLoopDuration(LoopDuration() + seconds);
}

bool SequenceNode::Append(const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween)) return false;
    Place(LoopDuration(), tween, nullptr);
    return true;
}

bool SequenceNode::Prepend(const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween)) return false;
    // The delay counts too, since Place adds it to the position: delay 0.5 and duration 1 move the
    // older steps by 1.5, right to where the new tween ends.
    Shift(tween->_delay + tween->FullDuration());
    Place(0, tween, nullptr);
    // Rotating the reversed range by one brings the newest item to the front and keeps the order
    // of the rest.
    std::rotate(_items.rbegin(), _items.rbegin() + 1, _items.rend());  // first at its position
    return true;
}

bool SequenceNode::Join(const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween)) return false;
    Place(_lastInsert, tween, nullptr);
    return true;
}

bool SequenceNode::Insert(double position, const std::shared_ptr<TweenNode>& tween) {
    if (!Accept(tween)) return false;
    Place(position, tween, nullptr);
    return true;
}

bool SequenceNode::AppendCallback(std::function<void()> callback) {
    if (!CanEdit("a callback")) return false;
    Place(LoopDuration(), nullptr, std::move(callback));
    return true;
}

bool SequenceNode::PrependCallback(std::function<void()> callback) {
    if (!CanEdit("a callback")) return false;
    Place(0, nullptr, std::move(callback));
    std::rotate(_items.rbegin(), _items.rbegin() + 1, _items.rend());
    return true;
}

bool SequenceNode::InsertCallback(double position, std::function<void()> callback) {
    if (!CanEdit("a callback")) return false;
    Place(position, nullptr, std::move(callback));
    return true;
}

bool SequenceNode::AppendInterval(double seconds) {
    if (!CanEdit("an interval")) return false;
    // An interval adds no item, only time. With 3 seconds so far and an interval of 2, a following
    // Join starts at 3 and a following Append at 5.
    _lastInsert = LoopDuration();
    SetLoopDuration(LoopDuration() + std::max(0.0, seconds));
    return true;
}

bool SequenceNode::PrependInterval(double seconds) {
    if (!CanEdit("an interval")) return false;
    Shift(std::max(0.0, seconds));
    _lastInsert = 0;
    return true;
}

// Insert can add steps out of time order, while Apply visits them by index.
void SequenceNode::Startup() {
    // Steps at the same position keep the order they were added in.
    std::stable_sort(_items.begin(), _items.end(),
                     [](const Item& a, const Item& b) { return a.position < b.position; });
}

// Converts time within one loop to a timeline position. With length 4, time 1 gives 3 when linear
// and backwards, or 1.75 forwards under OutQuad. Back and elastic eases can give positions outside
// the timeline.
double SequenceNode::Map(double local, bool backwards) const {
    const double length = LoopDuration();
    if (length <= 0) return 0;
    if (_ease == Ease::Linear) return backwards ? length - local : local;
    double u = local / length;
    if (backwards) u = 1 - u;
    return length * EvaluateEase(_ease, static_cast<float>(u));
}

void SequenceNode::Apply(int loop, double from, double to, bool includeFrom, bool allowCallbacks) {
    const bool yoyoBack = _loopMode == LoopMode::Yoyo && loop % 2 == 1;
    const double a = Map(from, yoyoBack);
    const double b = Map(to, yoyoBack);

    if (b >= a) {
        for (size_t i = 0; i < _items.size(); ++i) {
            // Callbacks run inside this loop and may stop the sequence, so this is asked before
            // every item.
            if (Halted()) return;
            Item& item = _items[i];
            if (!item.tween) {
                // The start of a step is normally left out and its end included: a callback at 1.0
                // fires in the step 0.9 to 1.0, not again in 1.0 to 1.1. includeFrom also admits
                // one lying exactly at the start.
                bool pastFrom = includeFrom ? item.position >= a - kTimeEpsilon : item.position > a + kTimeEpsilon;
                if (pastFrom && item.position <= b + kTimeEpsilon && allowCallbacks && item.callback)
                    Invoke(item.callback);
                continue;
            }
            if (item.position > b + kTimeEpsilon) continue;
            TweenNode& child = *item.tween;
            bool passed = item.position + item.length <= a + kTimeEpsilon;
            // A child that ended before this step is skipped only once it has been applied and
            // completed; otherwise it is still brought to its end.
            if (passed && !includeFrom && child._applied && child._completed) continue;
            // A step that jumps past a child lands on its end: a child at 1 with length 2 gets 2,
            // not 4, when b is 5.
            child.Goto(std::clamp(b - item.position, 0.0, item.length), allowCallbacks);
        }
        return;
    }

    // Running backwards (a yoyo loop or an overshooting ease): tweens go back, callbacks stay silent.
    for (size_t i = _items.size(); i-- > 0;) {
        if (Halted()) return;
        Item& item = _items[i];
        if (!item.tween || !item.tween->HasStarted()) continue;
        // Here b is below a, so this skips children whose span lies wholly outside b to a. One
        // whose start has been passed is clamped to 0.
        if (item.position > a + kTimeEpsilon || item.position + item.length < b - kTimeEpsilon) continue;
        item.tween->Goto(std::clamp(b - item.position, 0.0, item.length), false);
    }
}

void SequenceNode::RewindChildren() {
    // Last first, so that of two tweens on one value the earlier one's start is what stays.
    for (size_t i = _items.size(); i-- > 0;)
        if (_items[i].tween) _items[i].tween->Rewind();
}

// Children are detached before the list is cleared, because handles elsewhere can keep them alive.
void SequenceNode::ReleaseResources() {
    for (auto& item : _items)
        if (item.tween) {
            item.tween->_parent = nullptr;
            item.tween->_ended = true;
        }
    _items.clear();
}

void SequenceNode::ForEachChild(const std::function<void(TweenNode&)>& fn) {
    for (auto& item : _items)
        if (item.tween) fn(*item.tween);
}

}  // namespace eng
