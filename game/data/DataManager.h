#pragma once
// The static data holder: builds every table manager once, in a fixed order, the first time
// anything asks for one, and keeps them for the life of the process.
//
// A build error (missing table, bad cell, repeated key, ...) throws DataError naming the table,
// the row, the column and the cell; the holder then stays unusable (every later touch throws the
// same error) until Reset. Start-up catches it, shows it and exits.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CommonData.h"
#include "game/data/PlayerData.h"
#include "game/data/SettingData.h"

class SystemConst;
class StringData_Manager;
class CardData_Manager;
class CharacterData_Manager;
class ActionData_Manager;
class PowerData_Manager;
class EnemyData_Manager;
class EnemyCardData_Manager;
class StartCardData_Manager;
class EnemyGroupData_Manager;
class RewardData_Manager;
class TileEventData_Manager;
class EnemyPhaseData_Manager;
class DialogData_Manager;
class EquipData_Manager;
struct TableProblem;

class DataManager {
public:
    // Builds the holder if it is not built yet (the accessors below call it too).
    static void Build();
    // Tests: drops every manager so that the next touch builds again (from the current
    // resource root).
    static void Reset();
    static bool IsBuilt();
    // Goes up at every Reset: what was made from the tables before is out of date.
    static unsigned Generation();
    // What the build noticed without stopping: enumeration cells that name no member and
    // references to rows that another table lacks, in the order found; each was logged once
    // when the holder was built. Builds the holder if it is not built yet.
    static const std::vector<TableProblem>& TableProblems();

    static ::SystemConst& systemConst();
    static ::StringData_Manager& StringData_Manager();
    static ::CardData_Manager& CardData_Manager();
    static ::CharacterData_Manager& CharacterData_Manager();
    static ::ActionData_Manager& ActionData_Manager();
    static ::PowerData_Manager& PowerData_Manager();
    static ::EnemyData_Manager& EnemyData_Manager();
    static ::EnemyCardData_Manager& EnemyCardData_Manager();
    static ::StartCardData_Manager& StartCardData_Manager();
    static ::EnemyGroupData_Manager& EnemyGroupData_Manager();
    static ::RewardData_Manager& RewardData_Manager();
    static ::TileEventData_Manager& TileEventData_Manager();
    static ::EnemyPhaseData_Manager& EnemyPhaseData_Manager();
    static ::DialogData_Manager& DialogData_Manager();
    static ::EquipData_Manager& EquipData_Manager();

    // The string tables belong to game/text, which says here how to build them (once, when the
    // program starts); the holder builds them second, after SystemConst. Gives false when a maker
    // was set already.
    using StringTablesMaker = std::shared_ptr<::StringData_Manager> (*)();
    static bool SetStringTablesMaker(StringTablesMaker maker);

    // The names of the three save files.
    static constexpr std::string_view PlayerFile = "PlayerData";
    static constexpr std::string_view SettingFile = "SettingData";
    static constexpr std::string_view CommonFile = "CommonData";

    // The current run, settings and common record; each is replaced as a whole by its load.
    static PlayerData playerData;
    static SettingData settingData;
    static CommonData commonData;

    // The three save files (DataManager_Saves.cpp). LoadPlayer gives false, and an empty run,
    // when there is no usable run save: none at all, or one that was damaged or names rows the
    // tables lack (that file is kept aside and the error logged).
    static bool LoadPlayer();
    // Why a run read from its save cannot be continued (rows the tables lack, values no play
    // reaches), or empty when it can.
    static std::string WhyUnusable(const PlayerData& run);
    static void SavePlayer();
    // False when a run save is left: one that could not be read is never deleted.
    static bool DeletePlayer();
    static void LoadSetting();
    static void SaveSetting();
    static void LoadCommon();
    static void SaveCommon();

    // The current language as a KelmDefine::Language value (settingData.LanguageIndex), read by
    // every text lookup.
    static int LanguageIndex();
    static void SetLanguageIndex(int languageIndex);
};
