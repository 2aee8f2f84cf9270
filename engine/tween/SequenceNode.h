#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace eng {

// A timeline of tweens and callbacks at fixed positions, played as one tween. Its ease bends the whole
// timeline (Linear by default); its loops replay the timeline, putting what it drives back to the start.
// The timeline is built before the sequence's first step and is fixed from then on.
class SequenceNode final : public TweenNode {
public:
    SequenceNode();
    ~SequenceNode() override;

    bool Append(const std::shared_ptr<TweenNode>& tween);
    bool Prepend(const std::shared_ptr<TweenNode>& tween);
    bool Join(const std::shared_ptr<TweenNode>& tween);
    bool Insert(double position, const std::shared_ptr<TweenNode>& tween);
    bool AppendCallback(std::function<void()> callback);
    bool PrependCallback(std::function<void()> callback);
    bool InsertCallback(double position, std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);

    size_t ItemCount() const { return _items.size(); }

protected:
    void Startup() override;
    void Apply(int loop, double from, double to, bool includeFrom, bool allowCallbacks) override;
    void RewindChildren() override;
    void ReleaseResources() override;
    void ForEachChild(const std::function<void(TweenNode&)>& fn) override;

private:
    struct Item {
        double position = 0;
        double length = 0;
        std::shared_ptr<TweenNode> tween;  // none: a callback step
        std::function<void()> callback;
    };

    bool CanEdit(const char* what) const;
    bool Accept(const std::shared_ptr<TweenNode>& tween);
    void Place(double position, std::shared_ptr<TweenNode> tween, std::function<void()> callback);
    void Shift(double seconds);
    double Map(double local, bool backwards) const;

    std::vector<Item> _items;
    double _lastInsert = 0;
};

}  // namespace eng
