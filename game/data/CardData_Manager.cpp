/*
 * Reads the "Card" table into memory once, from the constructor, and afterwards answers lookups by
 * INDEX. Each row becomes one entry of cardDataList, and Dic_CardDataIndex maps its INDEX to its
 * position there, so the two must stay in step. GetBattleCard goes through GetCardData and copies
 * a row's starting values into a new, separate card.
 */
#include "game/data/CardData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

CardData_Manager::CardData_Manager() {
    LoadData();
}

void CardData_Manager::LoadData() {
    CsvTable t("Card");
    // Columns are found by name before the first row is read, so their order in the table is free
    // and a missing one throws DataError even when the table has no rows.
    auto cIndex = t.GetColumn("INDEX"), cCondition = t.GetColumn("CONDITIONTYPE"),
         cConditionValue = t.GetColumn("CONDITIONVALUE"), cFaction = t.GetColumn("TARGET_FACTION"),
         cSplash = t.GetColumn("ISSPLASH"), cMain = t.GetColumn("MAINACTION"),
         cCardType = t.GetColumn("CARDTYPE"), cSeal = t.GetColumn("ISSEAL"),
         cSealAction = t.GetColumn("SEALACTION"), cUnuse = t.GetColumn("ISUNUSE"),
         cDiscard = t.GetColumn("DISCARDACTION"), cDraw = t.GetColumn("DRAWACTION"),
         cVolatile = t.GetColumn("ISVOLATILIZE"), cAtlas = t.GetColumn("ATLASINDEX"),
         cImage = t.GetColumn("IMAGE"), cGrade = t.GetColumn("CARDGRADE"),
         cManaType = t.GetColumn("MANATYPE"), cMana = t.GetColumn("MANA"), cJob = t.GetColumn("JOB"),
         cEnchant = t.GetColumn("ENCHANTCOUNT"), cValid = t.GetColumn("VALIDCARD"),
         cReward = t.GetColumn("ISREWARDABLE"), cStore = t.GetColumn("ISSTOREABLE");
    CsvTable::Column cAction[3] = {t.GetColumn("ACTION_0"), t.GetColumn("ACTION_1"), t.GetColumn("ACTION_2")};

    // GetRewardCard returns pointers into this list and the index stores positions in it, so it
    // must not grow or be reordered once loading is done.
    cardDataList.reserve(t.RowCount());
    Dic_CardDataIndex.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        // Filled where it stays.
        const int position = static_cast<int>(cardDataList.size());
        // The size was read before this line adds the row, so it is the row's own position: 0 for
        // the first row.
        CardData& d = cardDataList.emplace_back();
        d.index = t.Int(r, cIndex);
        // "0" is how the table writes "no condition"; only the exact cell counts.
        std::string_view condition = t.Cell(r, cCondition);
        d.conditionType =
            condition == "0" ? ConditionType::None : t.EnumOf<ConditionType>(r, cCondition, condition);
        t.TextInto(r, cConditionValue, d.conditionValue);
        d.targetFaction = t.Enum<Faction>(r, cFaction);
        d.isSplash = t.Bool(r, cSplash);
        // Stored as read: a cell of 3 loads, and GetMainAction then answers 0.
        d.mainAction = t.Int(r, cMain);
        for (int k = 0; k < 3; ++k) {
            d.action[k] = t.Int(r, cAction[k]);
            // Zero or less is not checked as a reference, so unused action places can hold 0.
            if (d.action[k] > 0)
                TableCheck::Reference(t, r, cAction[k], d.action[k], TableCheck::Target::Action);
        }
        d.cardType = t.Enum<CardType>(r, cCardType);
        d.isSeal = t.Bool(r, cSeal);
        d.sealAction = t.Int(r, cSealAction);
        d.isUnuse = t.Bool(r, cUnuse);
        d.discardAction = t.Int(r, cDiscard);
        d.drawAction = t.Int(r, cDraw);
        // Each action is paired with its own column, so the check gets the cell the value came
        // from.
        const std::pair<int, const CsvTable::Column*> named[] = {
            {d.sealAction, &cSealAction}, {d.discardAction, &cDiscard}, {d.drawAction, &cDraw}};
        for (auto [action, column] : named)
            if (action > 0) TableCheck::Reference(t, r, *column, action, TableCheck::Target::Action);
        d.isVolatileze = t.Bool(r, cVolatile);
        d.atlasIndex = t.Int(r, cAtlas);
        t.TextInto(r, cImage, d.image);
        d.cardGrade = t.Int(r, cGrade);
        d.manaType = t.Enum<ManaType>(r, cManaType);
        // Count throws DataError for a negative cost.
        d.mana = t.Count(r, cMana);
        d.job = t.Enum<Job>(r, cJob);
        d.enchantCount = t.Int(r, cEnchant);
        d.VALIDCARD = t.Bool(r, cValid);
        d.isRewardAble = t.Bool(r, cReward);
        d.isStroeAble = t.Bool(r, cStore);
        t.AddKey(Dic_CardDataIndex, d.index, position, r, cIndex);
    }
}

const CardData& CardData_Manager::GetCardData(int i) const {
    return GetRow("Card", cardDataList, Dic_CardDataIndex, i);
}

// An unknown index throws before any card is made. Both mana fields start at the row's cost, and
// fields not set here, such as the damage counters and the Player faction, keep the defaults of
// BattleCard.
BattleCard CardData_Manager::GetBattleCard(int cardDataIndex) const {
    const CardData& row = GetCardData(cardDataIndex);
    BattleCard card;
    card.cardDataIndex = cardDataIndex;
    card.isSeal = row.isSeal;
    card.isVolatileze = row.isVolatileze;
    card.UseCount = 0;
    card.mana = row.mana;
    card.turnMana = row.mana;
    return card;
}
