#pragma once
// The card selection panel: a card action that lets the player pick hand cards (to seal, move,
// enchant or copy them) opens it and waits until exactly the asked number is confirmed with OK.
// Hand cards are dropped onto its drop area by the hand pad; UI_Battle_SelectCard_DragPad takes
// chosen cards back out. The chosen views stay in selectCardList for the action routine.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/GameReset.h"

namespace engine {
class Grid;
class Label;
class Object;
class SpriteWidget;
} // namespace engine
struct Action;
class UI_Battle_Card;
class UI_Battle_SelectCard_DragPad;
class UI_Button;

class UI_Battle_CardSelect_Manager : public engine::Component {
public:
    enum class SelectType : int32_t { MoveToSeal, MoveToDeckTop, MoveToDeck, MoveToUse, Enchant, Copy, None };

    // The tag of the object whose child collider is the drop area.
    static constexpr const char* DropZoneTag = "SelectDropZone";

    static inline engine::Ref<UI_Battle_CardSelect_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Object> OBJ_Main;
    engine::Ref<engine::Grid> grid_selectCards;
    engine::Ref<UI_Button> button_OK;
    engine::Ref<engine::Label> label_comment;
    engine::Ref<engine::Label> label_Count;
    engine::Ref<engine::SpriteWidget> sprite_dropZone;
    bool isSelect = false;
    bool isSelectComplete = false;
    // The action being served: an empty row at creation, null once a selection ends.
    std::shared_ptr<const ActionData> currentActionData = std::make_shared<ActionData>();
    SelectType selectType = SelectType::None;
    int selectCount = 0;
    std::vector<engine::Ref<UI_Battle_Card>> selectCardList;

    void OnCreate() override;
    void OnDestroy() override;

    // How many cards the action could pick from (0: no panel is opened).
    int CheckSelectAble(const Action& action) const;
    void Init(SelectType sType, std::shared_ptr<const ActionData> actionData);
    // Ends once the pick is confirmed (or the battle is over); the picks are in selectCardList.
    engine::Routine CoroutineSelectCard();
    void Reset();
    void UpdateLabelCount();
    void ClickOK();
    void SetSelectDropZone();

    // The drop area test of a card held in select mode, once a frame while it is dragged: sets
    // isSelect when a corner of the card lies over the drop area.
    void GetSelectDropZone(const UI_Battle_Card& card);
    // The hand pad let go of a hand card in select mode: over the drop area it becomes a pick
    // (the first pick goes back to the hand when the panel is full). Gives whether it was taken.
    bool DropHandCard(UI_Battle_Card& card);
    // Whether a selection is open (the hand pad then picks instead of playing). Its own flag, not
    // the select type: a move to a pile without a type of its own (the hand) opens as None.
    bool IsOpen() const { return open_; }
    // A chosen card flies back into the hand (to the used pile when the hand is full). It was
    // drawn already, so its draw actions do not run again.
    void ReturnCardToHand(UI_Battle_Card& card);

private:
    // A selection cut short by the battle's end: the chosen cards go back to the hand.
    void GiveBackPicks();
    // A confirmed selection: the chosen cards leave the panel before it hides (its grid with it).
    void TakePicksOffThePanel();
    bool openedInBattle_ = false;
    bool open_ = false;
    // The pad over the panel's grid, found once (the drop area test looks through it).
    engine::Ref<UI_Battle_SelectCard_DragPad> selectPad_;
};
