#pragma once
// One reward of a won battle on the result screen: gold, a choice of cards or a choice of
// equipment. A card or equipment item opens its choice panel; what is taken there drops into the
// item and is granted when the result screen closes (equipment is owned at once).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/BattleCard.h"
#include "game/data/EquipData_Manager.h"

namespace engine {
class Label;
class Object;
class SpriteWidget;
class Widget;
} // namespace engine
class Card;
class UI_EquipCard;
class UI_PushButton;
struct RewardData;

class UI_Reward_Item : public engine::Component {
public:
    enum class RewardType : int32_t { Gold = 0, Card = 1, Equip = 2 };

    engine::Ref<UI_PushButton> itemButton;
    RewardType rewardType = RewardType::Gold;
    float scale = 1;
    engine::Ref<engine::Widget> myWidget;
    engine::Ref<engine::SpriteWidget> sprite_Back;
    engine::Ref<engine::SpriteWidget> sprite_Icon;
    engine::Ref<engine::Label> label_Desc;
    int gold = 0;
    int rewardValue = 0;
    BattleCard battleCard;
    EquipData equipData;
    engine::Ref<Card> card;
    engine::Ref<UI_EquipCard> equipCard;
    std::vector<int> rewardIndexList;
    bool isRewardReady = false;

    // UI text rows of the captions.
    static constexpr int CardCaptionIndex = 8;
    static constexpr int EquipCaptionIndex = 29;

    void InitGold(int value, bool isGet);
    void InitCard(const RewardData& rewardData, bool isGet);
    void InitEquipCard(bool isGet);
    void Init(bool isGet);
    void SetView(bool value);
    void GetAni();
    void ClickMe();
    void InitGetCard(const BattleCard& bCard);
    void InitGetEquipCard(const EquipData& equip);
    void SetGetCard(engine::Object& object);
    void GetReward();

    // Whether a Card or Equip item still waits for its choice (neither taken nor turned to gold).
    bool IsUntaken() const;

private:
    void SetLook(const char* back, const char* icon, bool clickScale);
};
