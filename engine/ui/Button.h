#pragma once
// A touchable button: click and press notices, and an enabled flag. A disabled button still
// catches touches (nothing behind it gets them) but runs no handlers. State looks are optional:
// when set, the target widget takes the pressed or disabled colour (a tint of its own colour)
// and a sprite target the pressed or disabled sprite, and gets its own look back afterwards.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/TouchReceiver.h"

namespace engine {

class Widget;

class Button : public Component, public TouchReceiver {
public:
    std::vector<std::function<void()>> onClick;
    std::vector<std::function<void(bool pressed)>> onPress;

    Ref<Widget> tweenTarget; // the widget whose look follows the state (default: this object's)
    std::optional<Color> pressedColor;
    std::optional<Color> disabledColor;
    std::string pressedSprite;
    std::string disabledSprite;

    bool IsEnabled() const { return isEnabled_; }
    void SetIsEnabled(bool enabled);
    bool IsPressed() const { return pressed_; }

    // A copy is not held: a pressed look goes back to normal; the handlers are copied as they are.
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;

    void OnPress(bool pressed, const Touch& t) override;
    // Runs onClick in order when enabled. Subclasses with their own click handling override it.
    void OnClick(const Touch& t) override;
    void OnDisable() override;

protected:
    // Runs every handler of onClick, in order.
    void RunClickHandlers();

private:
    enum class Look : uint8_t { Normal, Pressed, Disabled };
    Widget* Target() const;
    void SetLook(Look look);

    bool isEnabled_ = true;
    bool pressed_ = false;
    Look look_ = Look::Normal;
    Color savedColor_;
    std::string savedSprite_;
    bool spriteSaved_ = false; // the look put its sprite in, savedSprite_ holds the one before
};

} // namespace engine
