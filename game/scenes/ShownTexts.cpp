/*
 * Gathers the fixed text keys into one list and tests that list against the loaded string tables.
 * All() builds the list once, mixing number ranges bounded by the screens' own constants with keys
 * written out by hand. Check() walks it, looks each key up in the table its type selects, and
 * throws DataError when one or more are absent. The tables must be loaded before Check() runs,
 * while All() needs only constants. A screen that shows a new fixed key outside the listed ranges
 * needs it added here, or Check() will not miss it.
 */
#include "game/scenes/ShownTexts.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "game/battle_ui/RewardPrompt.h"
#include "game/battle_ui/UI_Battle_NoticeTurn.h"
#include "game/battle_ui/UI_Reward_Item.h"
#include "game/common/UI_PopMessageWindow.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/scenes/BattleScenes.h"
#include "game/scenes/CardTemplates.h"
#include "game/scenes/InventoryScene.h"
#include "game/scenes/ResultScenes.h"
#include "game/scenes/ShellScenes.h"
#include "game/scenes/WorldScenes.h"
#include "game/shell/Title_Manager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UI_Font.h"
#include "game/world/GameDic_Manager.h"

using KelmDefine::StringType;

namespace ShownTexts {

const std::vector<Key>& All() {
    // The lambda fills the list on the first call and nothing changes it afterwards, so references
    // and pointers into it stay valid for later callers. Check() relies on this when it keeps a
    // pointer to a key.
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        auto ui = [&k](int key, int args = 0) {
            k.push_back(Key{StringType::UI, std::to_string(key), args});
        };
        // The title, loading, settings and tutorial screens, the inventory.
        for (int key = ShellScenes::Texts::NewGame; key <= ShellScenes::Texts::Loading; ++key)
            ui(key);
        // A second loop because the numbers have a gap: the first ends at 205 (Loading) and this
        // one runs from 210 (Music) to 218 (Back). One loop over both would also demand rows 206
        // to 209, which ShellScenes::Texts does not name.
        for (int key = ShellScenes::Texts::Music; key <= ShellScenes::Texts::Back; ++key)
            ui(key);
        // A range loop demands a row for each number between its ends, so the two constants must
        // stay the lowest and highest of their group. A text numbered past the last one needs the
        // bound moved.
        for (int key = InventoryScene::Texts::Title; key <= InventoryScene::Texts::NoItem; ++key)
            ui(key);
        // The world's captions, the act names, the world bar's act and phase.
        for (int key = WorldScenes::TextPlay; key <= WorldScenes::TextActionCount; ++key)
            ui(key);
        // Gives the keys 41, 42 and 43, one for each act.
        for (int act = 1; act <= 3; ++act)
            ui(40 + act);
        // The one UI key here with placeholders: 2 means that the screen fills {0} and {1}.
        ui(34, 2);
        // The dictionary's choosers while the other kind is shown.
        ui(GameDic_Manager::CardCaptionIndex);
        ui(GameDic_Manager::EquipCaptionIndex);
        // The battle screen: the owned-card viewer's title, the turn notices, the turn-end button,
        // the blocked-hit number, the reward captions and prompts, the pick panels' buttons.
        for (int key :
             {4, UI_Battle_NoticeTurn::PlayerTurnTextIndex, UI_Battle_NoticeTurn::EnemyTurnTextIndex,
              BattleScenes::TextTurnEnd, UI_Reward_Item::CardCaptionIndex, 22,
              UI_Reward_Item::EquipCaptionIndex, RewardPrompt::WarningTitleIndex, 1006,
              CardTemplates::SelectTextIndex, CardTemplates::CancelTextIndex})
            ui(key);
        for (int key = ResultScenes::TextVictory; key <= ResultScenes::TextEquipAble; ++key)
            ui(key);
        // The message window's buttons and the language's own name.
        for (int key : {UI_PopMessageWindow::OKTextIndex, UI_PopMessageWindow::YesTextIndex,
                        UI_PopMessageWindow::NoTextIndex, UI_Font::LanguageNameIndex})
            ui(key);
        // The number beside each name is its placeholder count, so 1 stands for {0} alone and 0
        // for a plain text. Check() tests only that the row exists and does not read this count.
        const std::pair<const char*, int> messages[] = {{"GetEquipAble", 0},
                                                        {"NotEnoughMoney", 0},
                                                        {"ActiveAndCastleOne", 2},
                                                        {"ActiveAndCastleEven", 2},
                                                        {"SelectedTile", 0},
                                                        {"ChangeLanguage", 0},
                                                        {"ChangeLanguageInBattle", 0},
                                                        {"WarningNewGame", 0},
                                                        {Title_Manager::WarningNewGameUnreadableKey, 0},
                                                        {"NoCardGetGold", 0},
                                                        {"NoneRewardCard", 0},
                                                        {"NoCardInDeckDummy", 0},
                                                        {"NotEnoughSelectCardCount", 0},
                                                        {"SelectCardMoveToDeck", 1},
                                                        {"SelectCardRemove", 0},
                                                        {"Select_SealCard", 0},
                                                        {"Select_MoveCardToDummy", 1},
                                                        {"Select_CopyCard", 1},
                                                        {"CardSelectPlease", 0},
                                                        {"FailCardUseCondition", 0},
                                                        {"NotEnoughMana", 0},
                                                        {"CantUseCard", 0},
                                                        {"FailCardUsePower", 0},
                                                        {"MaxHandCardCount", 0},
                                                        {"WarningGoToTitle", 0},
                                                        {"WarningReset", 0},
                                                        {UI_PopMessageWindow::SaveFailedKey, 0},
                                                        {UI_PopMessageWindow::SaveFailedNoSpaceKey, 0},
                                                        {UI_PopMessageWindow::SaveFailedFolderKey, 0},
                                                        {UI_PopMessageWindow::SaveUnreadableKey, 0}};
        for (auto [key, args] : messages)
            k.push_back(Key{StringType::Message, key, args});
        // The words the card texts and the dictionary put in by name.
        const std::pair<const char*, int> words[] = {
            {"Mana", 0},           {"HP", 0},          {"Attack", 0},
            {"Skill", 0},          {"Power", 0},       {"isRemoveTurnEnd", 0},
            {"Action", 0},         {"EnemyAction", 0}, {"ThisTurnUseCardCount_Attack", 0},
            {"SealDummy", 0},      {"UsedDummy", 0},   {"DeckDummy", 0},
            {"PowerLifeCount", 1}, {"NameAndType", 2}, {"Helmet", 0},
            {"Body", 0},           {"Cape", 0},        {"OneHand", 0}};
        // The type decides which table is searched, so a word listed here is not found by a row of
        // the same name among the messages.
        for (auto [key, args] : words)
            k.push_back(Key{StringType::Keyword, key, args});
        // Duplicates are kept: a key listed twice and absent from its table would count as two
        // missing texts in Check().
        return k;
    }();
    return keys;
}

void Check() {
    const StringData_Manager& strings = DataManager::StringData_Manager();
    const Key* first = nullptr;
    int missing = 0;
    for (const Key& k : All()) {
        bool has = false;
        switch (k.type) {
        case StringType::UI:
            // The UI table is indexed by number, so the key is turned back into one. std::stoi
            // throws on text that is not a number, which is why UI keys are made with
            // std::to_string in All().
            has = strings.Dic_UIIndex.count(std::stoi(k.key)) > 0;
            break;
        case StringType::Message:
            has = strings.Dic_MessageIndex.find(k.key) != strings.Dic_MessageIndex.end();
            break;
        // Takes the Keyword keys, the one remaining type that All() puts in the list. A key of a
        // further type would be searched for among the keywords too.
        default:
            has = strings.Dic_KeywordIndex.find(k.key) != strings.Dic_KeywordIndex.end();
            break;
        }
        if (has) continue;
        // Keeps the earliest missing key in list order, while the loop goes on to count the rest.
        if (!first) first = &k;
        ++missing;
    }
    if (!first) return;
    std::string table = first->type == StringType::UI        ? "String_UI"
                        : first->type == StringType::Message ? "String_Message"
                                                             : "String_Keyword";
    // The count includes the key already named, hence the minus one: with 3 missing, the text says
    // "and 2 more", and with 1 nothing is added.
    std::string more =
        missing > 1 ? " (and " + std::to_string(missing - 1) + " more texts the game shows)" : "";
    std::string why = "Table \"" + table + "\": no row with INDEX " + first->key +
                      ", a text the game shows (it would read as an error line)" + more;
    // Logged before the throw, so the reason reaches the log however the exception is handled.
    engine::Log::Error("Data tables could not be loaded: " + why);
    throw DataError(why);
}

} // namespace ShownTexts
