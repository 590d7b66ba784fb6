#pragma once
// The names of the card templates that the shop makes its goods from; game/scenes builds them
// under these names (CardTemplates, with the other card templates).
#include <string_view>

struct CardTemplateNames {
    static constexpr std::string_view CardFace = "UI/Card";
    static constexpr std::string_view DummyEquipCard = "UI/DummyEquipCard";
};
