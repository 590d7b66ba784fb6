#pragma once
// The view templates of the common widgets: the push button and the message window.
#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class Object;
}
class UI_PushButton;

struct CommonTemplates {
    static constexpr std::string_view PushButton = "UI/Common/PushButton";
    static constexpr std::string_view PopMessageWindow = "UI/Common/PopMessageWindow";

    // Button sprites (placeholders are tinted by the colour in the name until art exists).
    static constexpr std::string_view BlueButtonSprite = "common_btn_color_blue";
    static constexpr std::string_view RedButtonSprite = "common_btn_color_red";
    static constexpr std::string_view GrayButtonSprite = "common_btn_color_gray";

    // Registers both templates (idempotent).
    static void Register();

    // A push button from the template under parent: caption from the UI text row, sprite, local
    // position, and one click handler.
    static UI_PushButton* MakePushButton(engine::Object& parent, std::string name, int captionIndex,
                                         std::string_view sprite, engine::Vec3 position,
                                         std::function<void()> onClick);
};
