#pragma once
// A bar showing a value from 0 to 1: the foreground sprite is filled to the value.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Progressive.h"

namespace engine {

class Widget;

class ProgressBar : public Component, public Progressive {
public:
    Ref<Widget> foreground;
    Ref<Widget> background;
    std::vector<std::function<void(float)>> onChange;

    float Value() const { return value_; }
    // Clamped to 0..1; onChange runs when the value changes.
    void SetValue(float value);

    float Progress() const override { return Value(); }
    void SetProgress(float value) override { SetValue(value); }

    void OnCreate() override { Apply(); }

    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

protected:
    // Shows the value (the foreground's fill); a subclass may show more.
    virtual void Apply();

private:
    float value_ = 1;
};

} // namespace engine
