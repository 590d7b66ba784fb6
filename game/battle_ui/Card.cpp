#include "game/battle_ui/Card.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/common/GameManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

using KelmDefine::CardType;
using KelmDefine::ManaType;
using KelmDefine::StringType;

namespace {

// Steps the label's font size down from `size` until its text fits the box (or the floor is
// reached), so a long name or text stays inside the face instead of running off it.
void FitLabel(engine::Label& label, float size, float minSize, float maxWidth, float maxHeight) {
    label.SetFontSize(size);
    while (label.FontSize() > minSize) {
        engine::Vec2 measured = label.MeasuredSize();
        if ((maxWidth <= 0 || measured.x <= maxWidth + 0.5f) &&
            (maxHeight <= 0 || measured.y <= maxHeight + 0.5f))
            break;
        label.SetFontSize(std::max(minSize, label.FontSize() - 1));
    }
}

} // namespace

void Card::Init(const BattleCard& battleCard) {
    battleCard_ = battleCard;
    const CardData& row = DataManager::CardData_Manager().GetCardData(battleCard_.cardDataIndex);
    const StringData_Manager& strings = DataManager::StringData_Manager();

    if (engine::SpriteWidget* board = sprite_Board.Get()) {
        board->SetEnabled(true);
        board->spriteName = "Card_" + KelmDefine::ToString(row.job);
    }
    if (engine::SpriteWidget* image = sprite_Image.Get()) {
        if (row.atlasIndex >= 0 && row.atlasIndex < static_cast<int>(imageAtlasList.size()))
            image->atlas = imageAtlasList[static_cast<size_t>(row.atlasIndex)];
        image->spriteName = row.image;
    }
    // The plate depends on the grade only: the Attack set serves every card type.
    if (engine::SpriteWidget* plate = sprite_Name.Get())
        plate->spriteName = KelmDefine::ToString(CardType::Attack) + "_Name_" + std::to_string(row.cardGrade);

    if (engine::Label* name = label_Name.Get()) {
        if (nameSize_ <= 0) nameSize_ = name->FontSize();
        name->SetText(strings.GetString(StringType::CardName, row.index, nullptr));
        FitLabel(*name, nameSize_, kMinNameSize, name->MaxWidth(), name->height);
    }

    const bool noCost = row.isUnuse || row.manaType == ManaType::NeedNot || row.cardType == CardType::Power ||
                        row.cardType == CardType::Stat;
    if (engine::SpriteWidget* cost = sprite_Cost.Get()) cost->SetAlpha(noCost ? 0 : 1);
    if (engine::Label* costLabel = label_Cost.Get()) {
        if (!noCost) {
            costLabel->color = UIData::SetColor(UIData::LabelColor::Normal);
            if (row.manaType == ManaType::MinusRealDamageCount) {
                const bool inBattle = GameManager::gameState == KelmDefine::GameState::Battle &&
                                      BattleUIHooks::isBattleRunning();
                battleCard_.turnMana =
                    inBattle ? std::max(0, battleCard_.mana - BattleUIHooks::heroRealDamageCount())
                             : battleCard_.mana;
                costLabel->SetText(std::to_string(battleCard_.turnMana));
            } else if (row.manaType == ManaType::Unlimited) {
                costLabel->SetText("X");
            } else {
                costLabel->SetText(std::to_string(battleCard_.turnMana));
            }
        }
    }

    if (engine::Label* type = label_CardType.Get())
        type->SetText(strings.GetString(StringType::Keyword, KelmDefine::ToString(row.cardType), nullptr));
    if (engine::Label* desc = label_Desc.Get()) {
        if (descSize_ <= 0) descSize_ = desc->FontSize();
        desc->SetText(actionDesc.Init(battleCard_, false));
        FitLabel(*desc, descSize_, kMinDescSize, 0, desc->height);
    }

    engine::Object& self = GetObject();
    self.SetActive(false);
    self.SetActive(true);
}

void Card::PlaySound(KelmDefine::CardSound cardSound) {
    auto i = static_cast<size_t>(cardSound);
    engine::AudioSource* source = audioSource.Get();
    if (!source || i >= audioClipList.size() || !audioClipList[i]) return;
    source->SetClip(audioClipList[i]);
    source->Play();
}
