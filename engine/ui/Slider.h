#pragma once
// A progress bar that the player sets by pressing or dragging along it (its widget's width, or
// the background's when it has one). An optional handle (the knob) is moved along the track to
// the value; only its x changes, in its own parent's frame.
#include "engine/ui/ProgressBar.h"
#include "engine/ui/TouchReceiver.h"

namespace engine {

class Slider : public ProgressBar, public TouchReceiver {
public:
    Ref<Widget> handle;

    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    bool HandlesDrag() const override { return true; }
    void OnPress(bool pressed, const Touch& t) override;
    void OnDrag(Vec2 delta, const Touch& t) override;

    // The value a touch at this screen point sets.
    float ValueAt(Vec2 screen) const;

protected:
    void Apply() override;

private:
    const Widget* Track() const;
};

} // namespace engine
