/*
 * Makes, holds and hands out the table managers behind one state variable. Each manager accessor
 * goes through Ready, which starts Build when needed, and then through Need, which turns a missing
 * manager into a DataError. Build fills the holder one manager at a time between TableCheck::Begin
 * and Finish, then loads those of the settings and common saves that exist. A failure empties the
 * holder and keeps its message for later callers. Everything is shared static state with no
 * locking here, so calls must not overlap between threads.
 */
#include "game/data/DataManager.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/save/SaveStore.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DialogData_Manager.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/EnemyData_Manager.h"
#include "game/data/EnemyGroupData_Manager.h"
#include "game/data/EnemyPhaseData_Manager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/data/RewardData_Manager.h"
#include "game/data/StartCardData_Manager.h"
#include "game/data/SystemConst.h"
#include "game/data/TableCheck.h"
#include "game/data/TileEventData_Manager.h"

namespace {

// Members stand in the order Build fills them. A null pointer means not made yet, which is what
// Need tests.
struct Holder {
    std::unique_ptr<::SystemConst> systemConst;
    std::shared_ptr<::StringData_Manager> strings; // made by game/text's maker
    std::unique_ptr<::CardData_Manager> cards;
    std::unique_ptr<::CharacterData_Manager> characters;
    std::unique_ptr<::ActionData_Manager> actions;
    std::unique_ptr<::PowerData_Manager> powers;
    std::unique_ptr<::EnemyData_Manager> enemies;
    std::unique_ptr<::EnemyCardData_Manager> enemyCards;
    std::unique_ptr<::StartCardData_Manager> startCards;
    std::unique_ptr<::EnemyGroupData_Manager> enemyGroups;
    std::unique_ptr<::RewardData_Manager> rewards;
    std::unique_ptr<::TileEventData_Manager> tileEvents;
    std::unique_ptr<::EnemyPhaseData_Manager> enemyPhases;
    std::unique_ptr<::DialogData_Manager> dialogs;
    std::unique_ptr<::EquipData_Manager> equips;
};

// Build moves Empty to Building, then to Built or Failed; only Reset leads back to Empty.
enum class State { Empty, Building, Built, Failed };

State state = State::Empty;
std::string failure;
unsigned generation = 0;
DataManager::StringTablesMaker stringTablesMaker = nullptr;
Holder holder;
std::vector<TableProblem> problems;

// Building passes as well as Built, so a manager's constructor can use the accessors without
// starting a second build. In the Failed state Build throws, and no holder is returned.
Holder& Ready() {
    if (state != State::Built && state != State::Building) DataManager::Build();
    return holder;
}

// During the build a manager may only reach the ones made before it.
template <class Pointer> auto& Need(const Pointer& p, const char* name) {
    // If the CardData_Manager constructor asked for enemies, this would throw "DataManager:
    // EnemyData_Manager is not built yet", and Build would catch it and fail as for a bad table.
    if (!p) throw DataError(std::string("DataManager: ") + name + " is not built yet");
    return *p;
}

} // namespace

void DataManager::Build() {
    if (state == State::Built || state == State::Building) return;
    if (state == State::Failed) throw DataError(failure);
    // Set before the first manager is made, because their constructors may come back here through
    // Ready.
    state = State::Building;
    TableCheck::Begin();
    try {
        // Every table is a file of this folder.
        engine::Resources::HeldFolder tables("Datas");
        holder.systemConst = std::make_unique<::SystemConst>();
        // Without a maker the build still succeeds and strings stays null; StringData_Manager()
        // then throws from Need.
        if (stringTablesMaker) holder.strings = stringTablesMaker();
        holder.cards = std::make_unique<::CardData_Manager>();
        holder.characters = std::make_unique<::CharacterData_Manager>();
        holder.actions = std::make_unique<::ActionData_Manager>();
        holder.powers = std::make_unique<::PowerData_Manager>();
        holder.enemies = std::make_unique<::EnemyData_Manager>();
        holder.enemyCards = std::make_unique<::EnemyCardData_Manager>();
        holder.startCards = std::make_unique<::StartCardData_Manager>();
        holder.enemyGroups = std::make_unique<::EnemyGroupData_Manager>();
        holder.rewards = std::make_unique<::RewardData_Manager>();
        holder.tileEvents = std::make_unique<::TileEventData_Manager>();
        holder.enemyPhases = std::make_unique<::EnemyPhaseData_Manager>();
        holder.dialogs = std::make_unique<::DialogData_Manager>();
        holder.equips = std::make_unique<::EquipData_Manager>();
        // References are resolved once every table is there.
        problems = TableCheck::Finish();
    } catch (const std::exception& e) {
        // Managers made before the error are dropped too, so no half-filled holder remains.
        holder = Holder{};
        problems.clear();
        TableCheck::Cancel();
        state = State::Failed;
        // The text is copied because the exception ends with this block, while later calls throw
        // it again. Whatever std::exception came in, callers get a DataError.
        failure = e.what();
        engine::Log::Error("Data tables could not be loaded: " + failure);
        throw DataError(failure);
    }
    // Set before the saves are loaded, so code reached from there finds a finished holder instead
    // of one still building.
    state = State::Built;
    // The settings and the common record come with the tables; the run is read only when asked.
    if (engine::SaveStore::Exists(SettingFile)) LoadSetting();
    if (engine::SaveStore::Exists(CommonFile)) LoadCommon();
}

// References taken earlier to managers that the holder alone owns dangle after this. The string
// tables maker and the loaded records are kept.
void DataManager::Reset() {
    ++generation;
    holder = Holder{};
    problems.clear();
    state = State::Empty;
    failure.clear();
}

// Must run before the first build to have effect there; a maker set later is used only by a build
// after Reset.
bool DataManager::SetStringTablesMaker(StringTablesMaker maker) {
    if (stringTablesMaker) return false;
    stringTablesMaker = maker;
    return true;
}

unsigned DataManager::Generation() {
    return generation;
}

bool DataManager::IsBuilt() {
    return state == State::Built;
}

// Called during the build, this gives an empty list, since problems is filled only by Finish.
const std::vector<TableProblem>& DataManager::TableProblems() {
    Ready();
    return problems;
}

::SystemConst& DataManager::systemConst() {
    return Need(Ready().systemConst, "SystemConst");
}
::StringData_Manager& DataManager::StringData_Manager() {
    return Need(Ready().strings, "StringData_Manager");
}
::CardData_Manager& DataManager::CardData_Manager() {
    return Need(Ready().cards, "CardData_Manager");
}
::CharacterData_Manager& DataManager::CharacterData_Manager() {
    return Need(Ready().characters, "CharacterData_Manager");
}
::ActionData_Manager& DataManager::ActionData_Manager() {
    return Need(Ready().actions, "ActionData_Manager");
}
::PowerData_Manager& DataManager::PowerData_Manager() {
    return Need(Ready().powers, "PowerData_Manager");
}
::EnemyData_Manager& DataManager::EnemyData_Manager() {
    return Need(Ready().enemies, "EnemyData_Manager");
}
::EnemyCardData_Manager& DataManager::EnemyCardData_Manager() {
    return Need(Ready().enemyCards, "EnemyCardData_Manager");
}
::StartCardData_Manager& DataManager::StartCardData_Manager() {
    return Need(Ready().startCards, "StartCardData_Manager");
}
::EnemyGroupData_Manager& DataManager::EnemyGroupData_Manager() {
    return Need(Ready().enemyGroups, "EnemyGroupData_Manager");
}
::RewardData_Manager& DataManager::RewardData_Manager() {
    return Need(Ready().rewards, "RewardData_Manager");
}
::TileEventData_Manager& DataManager::TileEventData_Manager() {
    return Need(Ready().tileEvents, "TileEventData_Manager");
}
::EnemyPhaseData_Manager& DataManager::EnemyPhaseData_Manager() {
    return Need(Ready().enemyPhases, "EnemyPhaseData_Manager");
}
::DialogData_Manager& DataManager::DialogData_Manager() {
    return Need(Ready().dialogs, "DialogData_Manager");
}
::EquipData_Manager& DataManager::EquipData_Manager() {
    return Need(Ready().equips, "EquipData_Manager");
}

// Does not go through Ready, so reading the language never starts a build.
int DataManager::LanguageIndex() {
    return settingData.LanguageIndex;
}
// Changes memory only; SaveSetting writes it out. A value set before the build is replaced if a
// settings save exists.
void DataManager::SetLanguageIndex(int value) {
    settingData.LanguageIndex = value;
}
