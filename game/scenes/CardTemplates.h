#pragma once
// The view templates of card texts: the card face, the equipment face and its holder, the keyword
// pop-up panel, the big-card preview and the two detail windows. Laid out for the 1920 x 1080
// design screen.
#include <string_view>

#include "game/world/CardTemplateNames.h"

// CardFace and DummyEquipCard come from CardTemplateNames.
class CardTemplates : public CardTemplateNames {
public:
    static constexpr std::string_view EquipCard = "UI/EquipCard";
    static constexpr std::string_view KeywordDesc = "UI/KeywordDesc";
    static constexpr std::string_view SelectBigCard = "UI/SelectBigCard";
    static constexpr std::string_view CardDetail = "UI/CardDetail";
    static constexpr std::string_view EquipCardDetail = "UI/EquipCardDetail";

    // The captions of the detail windows' buttons (UI texts).
    static constexpr int SelectTextIndex = 1007;
    static constexpr int CancelTextIndex = 1008;

    // Face sizes in design pixels, and the scale of a card shown large.
    static constexpr float CardWidth = 340;
    static constexpr float CardHeight = 480;
    static constexpr float EquipWidth = 300;
    static constexpr float EquipHeight = 420;
    static constexpr float BigScale = 1.6f;

    // Registers every template above (and the common ones they use); idempotent.
    static void Register();
};
