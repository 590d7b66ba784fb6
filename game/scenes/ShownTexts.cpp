#include "game/scenes/ShownTexts.h"

#include <string_view>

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
#include "game/text/StringData_Manager.h"
#include "game/text/UI_Font.h"

using KelmDefine::StringType;

namespace ShownTexts {

const std::vector<Key>& All() {
    static const std::vector<Key> keys = [] {
        std::vector<Key> k;
        auto ui = [&k](int key) { k.push_back(Key{StringType::UI, std::to_string(key)}); };
        // The title, loading, settings and tutorial screens, the inventory.
        for (int key = ShellScenes::Texts::NewGame; key <= ShellScenes::Texts::Loading; ++key)
            ui(key);
        for (int key = ShellScenes::Texts::Music; key <= ShellScenes::Texts::Back; ++key)
            ui(key);
        for (int key = InventoryScene::Texts::Title; key <= InventoryScene::Texts::NoItem; ++key)
            ui(key);
        // The world's captions, the act names, the world bar's act and phase.
        for (int key = WorldScenes::TextPlay; key <= WorldScenes::TextActionCount; ++key)
            ui(key);
        for (int act = 1; act <= 3; ++act)
            ui(40 + act);
        ui(34);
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
        for (const char* key : {"GetEquipAble",
                                "NotEnoughMoney",
                                "ActiveAndCastleOne",
                                "ActiveAndCastleEven",
                                "SelectedTile",
                                "ChangeLanguage",
                                "WarningNewGame",
                                "NoCardGetGold",
                                "NoneRewardCard",
                                "NoCardInDeckDummy",
                                "NotEnoughSelectCardCount",
                                "SelectCardMoveToDeck",
                                "SelectCardRemove",
                                "Select_SealCard",
                                "Select_MoveCardToDummy",
                                "Select_CopyCard",
                                "CardSelectPlease",
                                "FailCardUseCondition",
                                "NotEnoughMana",
                                "CantUseCard",
                                "FailCardUsePower",
                                "MaxHandCardCount",
                                "WarningGoToTitle",
                                "WarningReset"})
            k.push_back(Key{StringType::Message, key});
        // The words the card texts and the dictionary put in by name.
        for (const char* key :
             {"Mana", "HP", "Attack", "Skill", "Power", "isRemoveTurnEnd", "Action", "EnemyAction",
              "ThisTurnUseCardCount_Attack", "SealDummy", "UsedDummy", "DeckDummy", "PowerLifeCount",
              "NameAndType", "Helmet", "Body", "Cape", "OneHand"})
            k.push_back(Key{StringType::Keyword, key});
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
            has = strings.Dic_UIIndex.count(std::stoi(k.key)) > 0;
            break;
        case StringType::Message:
            has = strings.Dic_MessageIndex.find(k.key) != strings.Dic_MessageIndex.end();
            break;
        default:
            has = strings.Dic_KeywordIndex.find(k.key) != strings.Dic_KeywordIndex.end();
            break;
        }
        if (has) continue;
        if (!first) first = &k;
        ++missing;
    }
    if (!first) return;
    std::string table = first->type == StringType::UI        ? "String_UI"
                        : first->type == StringType::Message ? "String_Message"
                                                             : "String_Keyword";
    std::string more =
        missing > 1 ? " (and " + std::to_string(missing - 1) + " more texts the game shows)" : "";
    std::string why = "Table \"" + table + "\": no row with INDEX " + first->key +
                      ", a text the game shows (it would read as an error line)" + more;
    engine::Log::Error("Data tables could not be loaded: " + why);
    throw DataError(why);
}

} // namespace ShownTexts
