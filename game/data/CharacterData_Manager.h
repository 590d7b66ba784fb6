#pragma once
// The "Character" table: the heroes and other figure models. Row 2 is the starting hero.
#include <string>
#include <vector>

#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

struct CharacterData {
    int index = 0;
    // FOLDER + "/" + MODEL (see FigureModel); the figure template is "Characters/" + model.
    std::string model;
    KelmDefine::Faction faction = KelmDefine::Faction::Player;
    KelmDefine::Job job = KelmDefine::Job::Black;
    int hp = 0;
    int size = 0;
    int startMoney = 0;
    int skillCardIndex = 0;
    int skillTurn = 0;
};

class CharacterData_Manager {
public:
    CharacterData_Manager();

    // The row every new run starts with; a table without it stops the build.
    static constexpr int StartHeroIndex = 2;

    // Throws DataError for an index the table lacks.
    const CharacterData& GetCharacterData(int i) const;

    // The table's own text rules, exact and case-sensitive: "enemy" is the only enemy, and
    // only "Red", "Blue", "Yellow", "White" name a colour; anything else is Black.
    static KelmDefine::Faction ReadFaction(std::string_view cell);
    static KelmDefine::Job ReadJob(std::string_view cell);

    std::vector<CharacterData> characterDataList;
    KeyIndex<int> Dic_CharacterDataIndex;

private:
    // Reads the table; only the constructor calls it, once.
    void LoadData();
};
