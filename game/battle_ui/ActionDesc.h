#pragma once
// The builder of card texts: a card's keyword, condition, mana, action and trigger lines, an
// enemy card's action lines and an active power's description, all assembled from the string
// tables at the time they are shown. Every keyword, card name and power name a text mentions is
// registered with the owner's keyword pop-up manager on the way.
//
// One builder belongs to each text owner (card face, equipment card, character drop zone) and
// lives as long as it; it keeps no text between calls.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "game/battle_ui/ActionDescNoMethod.h"
#include "game/battle_ui/ActionDescWithMethod.h"
#include "game/battle_ui/ConditionDesc.h"
#include "game/data/ActionData_Manager.h"
#include "game/data/BattleCard.h"
#include "game/data/KelmDefine.h"
#include "game/text/TextFormat.h"

class BattleCharacter;
class KeywordRegistry;
class UI_KeywordDesc_Manager;
struct EnemyCardData;
struct PowerData;

class ActionDesc {
public:
    ActionDesc();
    ~ActionDesc();
    ActionDesc(const ActionDesc&) = delete;
    ActionDesc& operator=(const ActionDesc&) = delete;

    // The owner's pop-up registry; the owner's view template links it.
    engine::Ref<::UI_KeywordDesc_Manager> UI_KeywordDesc_Manager;
    ::ActionDescWithMethod ActionDescWithMethod{this};
    ::ActionDescNoMethod ActionDescNoMethod{this};
    ConditionDesc conditionDesc{this};

    // The whole text of a player card; the registry's entries are cleared first unless isKeep.
    std::string Init(const BattleCard& battleCard, bool isKeep);
    // The action lines of an enemy's chosen card (the empty text when it has none). Registrations
    // go to this builder's own manager; the other two arguments take no part.
    std::string InitEnemy(const BattleCharacter* actionCharacter,
                          ::UI_KeywordDesc_Manager* keywordDesc_Manager, const EnemyCardData& enemyCardData,
                          bool isKeep);
    // The lines of action rows, joined by line feeds; nothing when no row yields a text.
    std::optional<std::string> InitActionDesc(const BattleCard* battleCard,
                                              std::span<const ActionData* const> actionDataList,
                                              const BattleCharacter* actionCharacter);
    std::optional<std::string> InitActionDesc(const BattleCard* battleCard,
                                              const std::vector<ActionData>& actionDataList,
                                              const BattleCharacter* actionCharacter);
    // The line of one action row; nothing when it yields no text.
    std::optional<std::string> SetActionDesc(const BattleCard* battleCard, const ActionData& actionData,
                                             const BattleCharacter* actionCharacter);

    // The pop-up entry of a power a fighter holds (one per power INDEX); a BattlePower or
    // anything with its fields powerIndex, actionDataList (rows, or pointers to rows),
    // startLifeCount and battleCharacter.
    template <class Power> void AddPowerDesc(const Power& battlePower) {
        AddPowerDesc(battlePower.powerIndex, battlePower.startLifeCount,
                     RowPointers(battlePower.actionDataList), Holder(battlePower.battleCharacter));
    }
    template <class Power> std::string SetPowerDesc(const PowerData& powerData, const Power& battlePower) {
        return SetPowerDesc(powerData, battlePower.startLifeCount, RowPointers(battlePower.actionDataList),
                            Holder(battlePower.battleCharacter));
    }
    void AddPowerDesc(int powerIndex, int startLifeCount,
                      const std::vector<const ActionData*>& actionDataList,
                      const BattleCharacter* battleCharacter);
    std::string SetPowerDesc(const PowerData& powerData, int startLifeCount,
                             const std::vector<const ActionData*>& actionDataList,
                             const BattleCharacter* battleCharacter);

    // --- Pieces shared by the builders ---
    // The registry when a lookup registers, else none.
    KeywordRegistry* Registry(bool registered) const;
    std::string Row(KelmDefine::StringType type, std::string_view key, bool registered) const;
    std::string Row(KelmDefine::StringType type, int key, bool registered) const;
    // The Target row of the type in ActionDescImpact; the empty text for SelectCharacter when
    // orEmpty.
    std::string Target(KelmDefine::TargetType targetType, bool registered, bool orEmpty) const;
    // The life text of a power: its BuffLife row with one argument (a number or "X") in Impact.
    std::string PowerLifeText(const PowerData& powerData, const std::string& lives) const;
    // Whether a power wears off as its life runs down while its text would not say so (a power
    // that ends by life or counts its uses tells its life already).
    static bool ShowsLife(const PowerData& powerData);
    // Reads of a described card's use count: a text kept for later that never read it holds for
    // every count.
    static inline long useCountReads = 0;
    // The line telling a power's life: the life text with the lives when they are known, else
    // the "<life type>_PerStack" row of the life table (what one stack lasts).
    std::string PowerLifeLine(const PowerData& powerData, std::optional<int> lives) const;
    // A power whose description came out empty (one with no actions of its own) is described by
    // the ActionDesc row "PowerDesc_<INDEX>" when the table has one.
    void FillEmptyPowerDesc(const PowerData& powerData, std::string& desc) const;
    // Whether a text-keyed table holds the key (for the rows that only some texts have).
    bool HasRow(KelmDefine::StringType type, std::string_view key) const;
    // The rows of an action INDEX list (entries of 0 and below skipped; missing rows too).
    static std::vector<const ActionData*> ActionRows(const std::array<int, 3>& action);

    static std::string Impact(std::string_view s);
    static std::string Impact(int64_t n) { return Impact(std::to_string(n)); }
    static std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args);
    static std::string FormatK(std::string_view pattern, std::initializer_list<FormatArg> args);

private:
    template <class List> static std::vector<const ActionData*> RowPointers(const List& list) {
        std::vector<const ActionData*> rows;
        for (const auto& row : list) {
            if constexpr (std::is_same_v<std::decay_t<decltype(row)>, ActionData>)
                rows.push_back(&row);
            else
                rows.push_back(&*row);
        }
        return rows;
    }
    template <class P> static const BattleCharacter* Holder(const P& p) {
        if constexpr (requires { p.Get(); })
            return p.Get();
        else
            return p;
    }
    void BindManager(bool isKeep);
};
