#pragma once
// Anything with a 0..1 value that a tween can drive: progress bars and sliders.
namespace engine {

class Progressive {
public:
    virtual ~Progressive() = default;
    virtual float Progress() const = 0;
    virtual void SetProgress(float value) = 0;
};

} // namespace engine
