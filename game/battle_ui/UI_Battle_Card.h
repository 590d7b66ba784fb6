#pragma once
// The view of one battle card: bound to its record, placed in the hand or the row of played
// cards, tested for playability, and flown between the piles (its record joins a pile when the
// flight lands). Playing a card pays its cost and puts it into the row the card-play loop resolves.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/world/Raycast.h"
#include "game/battle_ui/UI_Battle_Dummy_Manager.h"
#include "game/common/PoolableObject.h"
#include "game/data/BattleCard.h"
#include "game/data/CardData_Manager.h"

namespace engine {
class Collider;
class Panel;
class Widget;
} // namespace engine
class Card;
class UI_Battle_Character_Card_DropZone;
class UI_Battle_TransformHandCard;
class BattleCharacter;

class UI_Battle_Card : public PoolableObject {
public:
    enum class NotAbleType { None, Mana, Condition, Unuse, Power };

    // The length of every flight between piles.
    static constexpr float FlightSeconds = 0.3f;

    int HandIndex = 0;
    std::shared_ptr<BattleCard> battleCard;
    const CardData* cardData = nullptr;
    engine::Ref<engine::Widget> myWidget;
    engine::Ref<engine::Panel> panel_CardParent;
    // The face (pool 0 of the card manager) while the view has one.
    engine::Ref<engine::Object> card;
    engine::Ref<engine::Object> equipCard;
    engine::Ref<engine::Collider> boxCollider;
    float handCardScale = 1.f;
    float dragCardScale = 1.2f;
    float moveCardScale = 0.5f;
    std::vector<engine::Ref<engine::Object>> transform_BorderList;
    engine::Ref<::UI_Battle_TransformHandCard> UI_Battle_TransformHandCard;
    engine::Ref<engine::Object> OBJ_AbleEffect;
    engine::TweenHandle tweenMove;
    engine::TweenHandle tweenRotate;
    engine::TweenHandle tweenScale;
    bool isAble = false;
    NotAbleType notAbleType = NotAbleType::None;

    bool SetAble();
    void SetCardTransform(bool isSelect);
    void AllKillTween();
    // Plays the card on the chosen fighter: into the row, the runner's per-card state, the mana.
    void UseCard(BattleCharacter* selectCharacter);
    void SetRemoveCard();
    void UsePowerCard();
    void SetUseToDeck(bool isSeal);
    engine::Routine CoroutineMoveToTargetPos(engine::Vec3 targetPos);
    engine::Routine CoroutineMoveToDummy(UI_Battle_Dummy_Manager::DummyType dummyType);
    engine::Routine CoroutineMoveToSealDummy();
    engine::Routine DrawCardAction(const CardData* cardData);
    engine::Routine DisCardAction(const CardData* cardData);
    engine::Routine SealCardAction(const CardData* cardData);
    // Adds the record to the run's cards and flies the view to the owned-card counter.
    void MoveToWorldCard();
    engine::Routine CoroutineMoveToWorldCard();

    // Back to the pool with its face: a view taken again starts clean.
    void Release();

    // The face the view shows (nothing while it has none), its text renewed after the record
    // changed, and one of its sounds.
    ::Card* Face() const;
    void RenewCardText();
    void PlaySound(KelmDefine::CardSound cardSound);

    // While held in normal play: the highlighted zone under the card's corners, previewed on.
    void GetNearDropZone();
    // Gives the drop search its room when the view is built (a view is built for each battle),
    // so that a card's first drag in a battle allocates nothing.
    void ReserveDropSearch();
    // While held with the selection panel open: whether the card is over the panel's drop area
    // (the panel's isSelect and the area's colour).
    void GetSelectDropZone();
    // The zone of the list nearest to the card (the first of equals).
    UI_Battle_Character_Card_DropZone*
    SetSelectDropZones(const std::vector<UI_Battle_Character_Card_DropZone*>& list);

private:
    engine::Routine ShowAtRowAndRun(int actionIndex);
    // The fighter the card was played on (UseCard), resolved on by the card-play loop; a double
    // use's copy takes its card's.
    engine::Ref<BattleCharacter> playedOn_;
    // Set once the view is on its way to a pile, so that it is never sent twice.
    bool leaving_ = false;
    // Set for a card gained on the map: it lands on the map even when a battle has begun
    // meanwhile, and joins none of the battle's piles.
    bool fromWorld_ = false;
    friend class UI_Battle_Card_Manager;

    // Kept between frames of the drop search so that it allocates nothing once warm.
    std::vector<engine::RaycastHit> rayHits_;
    std::vector<UI_Battle_Character_Card_DropZone*> candidates_;
};
