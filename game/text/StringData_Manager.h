#pragma once
// The 24 string tables: every text the player sees, in Korean, English and Japanese, looked up
// by string type and key in the current language. Texts may pull in other texts and named
// constants through "{{Type:Key}}" tokens.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "game/data/KelmDefine.h"
#include "game/data/KeyIndex.h"

class KeywordRegistry;

class StringData_Manager {
public:
    // One row: its texts indexed by KelmDefine::Language value. The texts are views into the
    // table's own text, which the manager keeps (the escapes are undone in place there).
    using StringRow = std::array<std::string_view, 3>;
    using StringRows = std::vector<StringRow>;

    // Loads the 24 tables; throws DataError on a broken one.
    StringData_Manager();

    // Integer keys. With a registry, CardName and PowerName register a tooltip and come back
    // yellow. An unserved type, an absent key or a bad language give the red error line.
    std::string GetString(KelmDefine::StringType stringType, int i,
                          KeywordRegistry* ui_KeywordDesc_Manager) const;
    // Text keys; Keyword registers (and turns yellow) only when KeywordDesc has the same key.
    std::string GetString(KelmDefine::StringType stringType, std::string_view str,
                          KeywordRegistry* ui_KeywordDesc_Manager) const;
    // Expands every "{{Type:Key}}" and "{{SystemConst:Name}}" token in str.
    std::string ChangeKeyword(std::string_view str, KeywordRegistry* ui_KeywordDesc_Manager) const;
    void SetKeyword(KelmDefine::StringType stringType, const std::string& keyword,
                    KeywordRegistry* uI_KeywordDesc_Manager) const;

    // The red "Error - <type>:<key>" line a failed lookup shows.
    static std::string ErrorText(std::string_view typeName, std::string_view key);

    // Cell escapes, in this order: "\n" (backslash, n) -> line feed, "@@`" -> ",",
    // "__" -> ", ", "_^" -> " ".
    static std::string Unescape(std::string_view cell);
    // The same in place: the text of the cell's length at `cell` becomes its unescaped text (never
    // longer), whose length is returned.
    static size_t UnescapeInPlace(char* cell, size_t length);

    // A token nested deeper than this (a text that names itself, directly or not) shows the
    // error line instead of expanding again.
    static constexpr int kMaxTokenDepth = 16;
    // The most work one outside lookup may do: tokens expanded in all, and the length of a text
    // being expanded. Texts that name each other several times over grow as tokens^depth; past
    // either bound every further token shows the error line instead of expanding.
    static constexpr int kMaxTokenExpansions = 512;
    static constexpr size_t kMaxExpandedLength = 32 * 1024;

    // Integer-keyed tables.
    StringRows CardDescList, CardNameList, UIList, PowerNameList, DialogList, EnemyCardList, EquipNameList,
        TutorialList;
    KeyIndex<int> Dic_CardDescIndex, Dic_CardNameIndex, Dic_UIIndex, Dic_PowerNameIndex, Dic_DialogIndex,
        Dic_EnemyCardIndex, Dic_EquipNameIndex, Dic_TutorialIndex;
    // Text-keyed tables; the keys are views into the tables' texts, like the rows.
    StringRows ActionDescList, BuffDescList, BuffNameList, ConditionDescList, ManaConditionDescList,
        MessageList, MethodActionDescList, KeywordDescList, KeywordList, StatDescList, StatNameList,
        TargetList, UIBuffDescList, TileNameList, TileDescList, BuffLifeList;
    KeyIndex<std::string_view> Dic_ActionDescIndex, Dic_BuffDescIndex, Dic_BuffNameIndex,
        Dic_ConditionDescIndex, Dic_ManaConditionIndex, Dic_MessageIndex, Dic_MethodActionDescIndex,
        Dic_KeywordDescIndex, Dic_KeywordIndex, Dic_StatDescIndex, Dic_StatNameIndex, Dic_TargetIndex,
        Dic_UIBuffDescIndex, Dic_TileNameIndex, Dic_TileDescIndex, Dic_BuffLifeIndex;

private:
    void LoadData(std::string_view tableName, StringRows& list, KeyIndex<int>& dic);
    void LoadDataIndexString(std::string_view tableName, StringRows& list, KeyIndex<std::string_view>& dic);
    template <class Dic, class AddKey>
    void LoadRows(std::string_view tableName, StringRows& list, Dic& dic, AddKey addKey);
    // Entry `language` of a row, or nothing when the row has none.
    static std::optional<std::string_view> Text(const StringRow& row, int language);
    std::string Finish(KelmDefine::StringType type, std::string_view text, const std::string& key,
                       bool keywordType, KeywordRegistry* manager) const;

    // The tables' texts, which the rows' views point into (each read into a buffer of its own,
    // which stays where it is when the list grows).
    std::vector<engine::Resources::TextBuffer> texts_;

    // Counts one token against the budget of the lookup under way; true once it is spent.
    bool SpendToken(std::string_view token) const;
    // Marks the budget spent, logging the first time in a lookup.
    void StopExpanding(const std::string& why, std::string_view token) const;

    mutable int depth_ = 0;
    mutable int expansions_ = 0;
    mutable bool overBudget_ = false;
};
