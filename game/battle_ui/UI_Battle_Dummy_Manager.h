#pragma once
// The pile viewer: the cards of one pile (used, deck, sealed, or the run's owned cards) in a
// scrolling grid of pooled cells, sorted and filtered by type. In view mode a tapped cell opens
// the card detail window; in select mode that window's select button confirms the pick, which a
// card action (or the shop's removal) then reads from selectBattleCard. The class also names the
// pile an action's target type stands for.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/battle/Action.h"
#include "game/battle/BattleDummyType.h"
#include "game/battle_ui/UI_CardDetail_Manager.h"
#include "game/data/BattleCard.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

namespace engine {
class Grid;
class Label;
class Object;
class Panel;
class PopupList;
class SpriteWidget;
class Widget;
} // namespace engine
class Card;
class FontManager;
class UI_Battle_DummyCard;

class UI_Battle_Dummy_Manager : public engine::Component {
public:
    using DummyType = BattleDummyType;

    // A long pile fills over several frames: one frame after every this many list positions.
    static constexpr int FillStep = 20;

    static inline engine::Ref<UI_Battle_Dummy_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    engine::Ref<engine::Panel> panel_DummyMain;
    engine::Ref<engine::Panel> panel_SelectCard;
    engine::Ref<engine::Grid> grid_Cards;
    engine::Ref<Card> selectCard;
    engine::Ref<engine::Label> label_Name;
    engine::Ref<engine::SpriteWidget> sprite_Name;
    std::vector<engine::Ref<UI_Battle_DummyCard>> DummyCardList;
    float dummyCardScale = 1.f;
    engine::Ref<engine::Object> transform_Scroll;
    engine::Ref<engine::Widget> Button_OK;
    bool isActive = false;
    bool isSelect = false;
    bool isSelectMode = false;
    engine::Ref<engine::Label> label_SelectCondition;
    std::shared_ptr<BattleCard> selectBattleCard;
    std::vector<std::string> cardTypeStrList;
    std::vector<KelmDefine::CardType> cardTypeList;
    engine::Ref<engine::PopupList> popupList;
    engine::Ref<engine::Label> label_Filter;
    engine::Ref<engine::SpriteWidget> sprite_Loading;
    DummyType selectDummyType = DummyType::Used;
    // The current language's font for the filter's list; may be empty.
    engine::Ref<FontManager> fontManager;

    void OnCreate() override;
    void OnDestroy() override;
    // Closes a battle pile left open when its battle ends.
    void Update() override;

    void Active(DummyType dummyType, bool selectMode, UI_CardDetail_Manager::SelectType selectType);
    // Tells the player what to pick for a card action aimed at `target`.
    void ShowSelectCondition(KelmDefine::TargetType target);
    // Builds the titles and pick lines in the current language and lays each out once on its
    // label, and gives the grid and the pile list room for `cells`, so that an opening in play
    // allocates nothing. Only while closed.
    void WarmUp(size_t cells);
    engine::Routine Init();
    void InitShowCard();
    void AddCard(std::shared_ptr<BattleCard> battleCard);
    void AddCardEmpty();
    void RemoveDummyCards();
    void ClickCard(std::shared_ptr<BattleCard> battleCard);
    void ClickSelectOK();
    void ClickClose();
    void ClickSelectCardBack();
    void AddPopupList();

    static DummyType GetDummyType(const Action& action) { return GetBattleDummyType(action); }

private:
    engine::RoutineHandle fill_;
    // The pile being listed, kept with its room between openings.
    std::vector<std::shared_ptr<BattleCard>> listed_;
    bool openedInBattle_ = false;
};
