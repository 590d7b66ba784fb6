/*
 * Reads the "Character" table once, from the constructor, and then serves its rows by INDEX.
 * LoadData turns each row into a CharacterData, using ReadFaction and ReadJob for the two text
 * cells, and records its position under its INDEX. Loading ends with a check that the starting
 * hero exists.
 */
#include "game/data/CharacterData_Manager.h"

#include "game/data/CsvTable.h"
#include "game/data/DataError.h"
#include "game/data/FigureModel.h"
#include "game/data/TableCheck.h"
#include "game/data/TableLookup.h"

using namespace KelmDefine;

// Other spellings raise no error: "Enemy" reads as Player, just as "red" reads as Black in
// ReadJob.
Faction CharacterData_Manager::ReadFaction(std::string_view cell) {
    return cell == "enemy" ? Faction::Enemy : Faction::Player;
}

Job CharacterData_Manager::ReadJob(std::string_view cell) {
    if (cell == "Red") return Job::Red;
    if (cell == "Blue") return Job::Blue;
    if (cell == "Yellow") return Job::Yellow;
    if (cell == "White") return Job::White;
    return Job::Black;
}

CharacterData_Manager::CharacterData_Manager() {
    LoadData();
}

void CharacterData_Manager::LoadData() {
    CsvTable t("Character");
    auto cIndex = t.GetColumn("INDEX"), cFolder = t.GetColumn("FOLDER"), cModel = t.GetColumn("MODEL"),
         cFaction = t.GetColumn("FACTION"), cJob = t.GetColumn("JOB"), cHp = t.GetColumn("HP"),
         cSize = t.GetColumn("SIZE"), cMoney = t.GetColumn("STARTMONEY"),
         cSkill = t.GetColumn("SKILLCARDINDEX"), cSkillTurn = t.GetColumn("SKILLTURN");

    characterDataList.reserve(t.RowCount());
    for (int r = 0; r < t.RowCount(); ++r) {
        CharacterData d;
        d.index = t.Int(r, cIndex);
        d.model = FigureModel(t, r, cFolder, cModel);
        d.faction = ReadFaction(t.Cell(r, cFaction));
        d.job = ReadJob(t.Cell(r, cJob));
        // Count throws DataError for a negative number, while skillCardIndex below uses Int and
        // may be negative.
        d.hp = t.Count(r, cHp);
        d.size = t.Count(r, cSize);
        d.startMoney = t.Count(r, cMoney);
        d.skillCardIndex = t.Int(r, cSkill);
        if (d.skillCardIndex > 0)
            TableCheck::Reference(t, r, cSkill, d.skillCardIndex, TableCheck::Target::Card);
        d.skillTurn = t.Count(r, cSkillTurn);
        // The key is added before the row is appended, so the size is the position the row is
        // about to take. With the two steps swapped, every key would point one row too far.
        t.AddKey(Dic_CharacterDataIndex, d.index, static_cast<int>(characterDataList.size()), r, cIndex);
        characterDataList.push_back(std::move(d));
    }
    // A new run would have no hero to start with.
    if (Dic_CharacterDataIndex.find(StartHeroIndex) == Dic_CharacterDataIndex.end()) {
        // A table with a header but no rows ends here too.
        throw DataError("Table \"Character\": no row with INDEX " + std::to_string(StartHeroIndex) +
                        ", the hero every new run starts with");
    }
}

const CharacterData& CharacterData_Manager::GetCharacterData(int i) const {
    return GetRow("Character", characterDataList, Dic_CharacterDataIndex, i);
}
