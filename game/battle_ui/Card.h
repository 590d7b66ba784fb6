#pragma once
// The face of a card, wherever the player sees one (hand, piles, rewards, shop, dictionary): its
// board by job, art, grade plate, name, cost, type and the text built by its ActionDesc. Pooled;
// Init fills it anew on every use.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/common/PoolableObject.h"
#include "game/data/BattleCard.h"
#include "game/data/KelmDefine.h"

namespace engine {
class AudioClip;
class AudioSource;
class Label;
class SpriteWidget;
class Widget;
} // namespace engine

class Card : public PoolableObject {
public:
    engine::Ref<engine::Widget> widget_Main;
    engine::Ref<engine::SpriteWidget> sprite_Board;
    engine::Ref<engine::SpriteWidget> sprite_Cost;
    engine::Ref<engine::Label> label_Cost;
    engine::Ref<engine::SpriteWidget> sprite_Image;
    engine::Ref<engine::SpriteWidget> sprite_Name;
    engine::Ref<engine::Label> label_Name;
    engine::Ref<engine::Label> label_Desc;
    engine::Ref<engine::Label> label_CardType;
    ActionDesc actionDesc;
    // Indexed by KelmDefine::CardSound: GetCard, Hand, Move.
    std::vector<const engine::AudioClip*> audioClipList;
    engine::Ref<engine::AudioSource> audioSource;
    // Atlas names indexed by the card row's atlasIndex.
    std::vector<std::string> imageAtlasList;

    void Init(const BattleCard& battleCard);
    void PlaySound(KelmDefine::CardSound cardSound);
    // Writes the record's current cost into the shown face, for a cost changed after the face
    // was built (a draw action that sets it). The rest of the face stays as it is.
    void RenewCost(const BattleCard& battleCard);
    // Lays the labels' texts out now, as drawing the face would.
    void LayOut() const;

    // The card shown last (the face keeps a copy; the caller's instance may go away).
    const BattleCard& ShownCard() const { return battleCard_; }

    // Texts the faces have built; a text shown again from the kept ones builds none.
    static inline long textsBuilt = 0;

    // The smallest sizes the name and the text shrink to when they would leave their areas.
    static constexpr float kMinNameSize = 18;
    static constexpr float kMinDescSize = 16;
    // Sets the label's font size from `size` down, a step at a time to `minSize` at least, until
    // its text fits the box (0: no bound that way). Faces of every kind fit their texts so.
    static void FitText(engine::Label& label, float size, float minSize, float maxWidth, float maxHeight);

private:
    BattleCard battleCard_;
    float nameSize_ = 0, descSize_ = 0; // the template's sizes, kept before the first shrink
};
