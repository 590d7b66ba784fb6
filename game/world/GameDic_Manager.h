#pragma once
// The card dictionary, a panel of the title: every card of a type that a run can give or every
// usable item of an equipment position, sorted by grade, filled twenty entries a frame; a tap
// shows an entry large with its keyword explanations.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/BattleCard.h"
#include "game/data/GameReset.h"
#include "game/data/KelmDefine.h"

namespace engine {
class Grid;
class Panel;
class PopupList;
class SpriteWidget;
} // namespace engine
class Card;
class DicCard;
class UI_EquipCard;
struct EquipData;

class GameDic_Manager : public PoolObjectManager {
public:
    // Set by the first one created while empty.
    static inline engine::Ref<GameDic_Manager> instance;
    static inline const bool instanceReset = GameReset::Clears(instance);

    // Pool slots, in the order of the template list.
    enum PoolSlot : int { CardSlot, DicCardSlot, KeywordDescSlot, EquipCardSlot, SlotCount };
    static constexpr int EntriesPerFrame = 20;
    // UI rows of what each chooser picks, shown on it while the grid shows the other's choice.
    static constexpr int CardCaptionIndex = 206;
    static constexpr int EquipCaptionIndex = 207;

    engine::Ref<engine::Panel> panel_Dic;
    engine::Ref<engine::Panel> panel_DetailCard;
    engine::Ref<Card> card_Detail;
    engine::Ref<UI_EquipCard> equipCard_Detail;
    std::vector<engine::Ref<DicCard>> dicCardList;
    std::vector<std::string> cardTypeStrList;
    std::vector<KelmDefine::CardType> cardTypeList;
    std::vector<std::string> equipSlotStrList;
    std::vector<KelmDefine::EquipSlot> equipSlotList;
    engine::Ref<engine::Grid> grid_DicCard;
    engine::Ref<engine::PopupList> popupList_CardJob;
    engine::Ref<engine::PopupList> popupList_Equip;
    engine::Ref<engine::Panel> panel_Scroll;
    engine::Ref<engine::SpriteWidget> sprite_Loading;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void ClickShowDic();
    void ShowDicCard(const std::string& str);
    void ShowDicEquipCard(const std::string& str);
    void ClickOK();
    void ShowCardDetail(const BattleCard& battleCard);
    void ShowEquipCardDetail(const EquipData& equipData);
    void ClickCloseCardDetail();
    void RemoveDic();

    engine::Routine AddCard(KelmDefine::CardType cardType);
    engine::Routine AddEquipCard(KelmDefine::EquipSlot equipSlot);

    // Whether the entries of a fill are all in (the loading sprite hidden).
    bool IsFilling() const;

private:
    bool PanelShown() const;
    static void ShowCaption(engine::PopupList* list, int textIndex);
    void StartFill(engine::Routine fill);
    void EndFill();
    engine::RoutineHandle fill_;
};
