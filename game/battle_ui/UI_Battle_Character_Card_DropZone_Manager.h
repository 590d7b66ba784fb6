#pragma once
// The drop zones of both sides, by slot, and the zone under the held card.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "game/data/CardData_Manager.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

class Card;
class UI_Battle_Action;
class UI_Battle_Character_Card_DropZone;

class UI_Battle_Character_Card_DropZone_Manager : public engine::Component {
public:
    static inline engine::Ref<UI_Battle_Character_Card_DropZone_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    std::vector<engine::Ref<UI_Battle_Character_Card_DropZone>> PlayerCardDropZoneList;
    std::vector<engine::Ref<UI_Battle_Character_Card_DropZone>> EnemyCardDropZoneList;
    engine::Ref<UI_Battle_Character_Card_DropZone> select_dropZone;

    void OnCreate() override;
    void OnDestroy() override;
    // Keeps every shown preview off the held card's texts.
    void LateUpdate() override;
    void Init();
    void ShowDropZone(const CardData& cardData);
    void DisShowDropZone();
    void DisShowAction();

    // Zone i of a side, or nullptr.
    UI_Battle_Character_Card_DropZone* Zone(KelmDefine::Faction faction, int i) const;

    // Design pixels between a preview moved beside the held card and the card.
    static constexpr float PreviewClearance = 12;

private:
    // Where the held card shows what a player reads (its cost when shown, name plate, type strip
    // and text plate), its whole face and its picture's middle, in the face's own space; and the
    // face's place and scale on the world's x-y plane.
    struct HeldText {
        engine::Rect parts[4];
        int count = 0;
        engine::Rect card;
        engine::Vec2 picture;
        engine::Vec2 at, scale;
    };
    static bool ReadHeldText(const Card& face, HeldText& out);
    // A preview stands over its fighter, where a card held over that fighter mostly is. Where it
    // would cover the held card's text it moves: onto the card's picture for the zone the card is
    // aimed at, beside the card for the other zones a splash card previews on.
    void PlacePreview(UI_Battle_Character_Card_DropZone& zone, UI_Battle_Action& preview,
                      const HeldText* held) const;
};
