/*
 * Assembles coloured texts from string table rows for cards, enemy actions and held powers. Init
 * and InitEnemy turn a card's action indices into rows, InitActionDesc joins one line per row, and
 * SetActionDesc hands each row to the builder with or without a method. Lookups made with
 * registered set also feed the keyword manager, whose actionDesc slot names the builder that
 * describes those entries. AddPowerDesc writes the entry of a held power there and comes back
 * through InitActionDesc for its actions, so a single call can re-enter this builder and grow the
 * manager's list.
 */
#include "game/battle_ui/ActionDesc.h"

#include <cstdlib>

#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUtil.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/text/Eulrlega.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

using KelmDefine::ConditionType;
using KelmDefine::ManaType;
using KelmDefine::MethodType;
using KelmDefine::StringType;
using LabelColor = UIData::LabelColor;

namespace {

std::string Colored(std::string_view s, LabelColor color) {
    return UIData::SetStrColor(s, color);
}

// The line feed goes in only between lines, so a text never starts with one.
void AppendLine(std::string& text, const std::string& line) {
    if (!text.empty()) text += '\n';
    text += line;
}

// Spelled with a capital because the result becomes part of a BuffLife row key.
const char* TruthName(bool b) {
    return b ? "True" : "False";
}

} // namespace

ActionDesc::ActionDesc() = default;

// The slot is cleared only while it still points here: another builder may have bound itself
// since, and its link must stay. Without this the manager would keep a pointer to a destroyed
// builder.
ActionDesc::~ActionDesc() {
    if (::UI_KeywordDesc_Manager* m = UI_KeywordDesc_Manager.Get(); m && m->actionDesc == this)
        m->actionDesc = nullptr;
}

KeywordRegistry* ActionDesc::Registry(bool registered) const {
    // With no registry the lookup returns its text without adding pop-up entries.
    if (!registered) return nullptr;
    ::UI_KeywordDesc_Manager* m = UI_KeywordDesc_Manager.Get();
    // What the lookup registers is described by the builder that looked it up.
    if (m && !m->actionDesc) m->actionDesc = const_cast<ActionDesc*>(this);
    return m;
}

std::string ActionDesc::Row(StringType type, std::string_view key, bool registered) const {
    return DataManager::StringData_Manager().GetString(type, key, Registry(registered));
}

std::string ActionDesc::Row(StringType type, int key, bool registered) const {
    return DataManager::StringData_Manager().GetString(type, key, Registry(registered));
}

std::string ActionDesc::Impact(std::string_view s) {
    return Colored(s, LabelColor::ActionDescImpact);
}

std::string ActionDesc::Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return TextFormat::Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string ActionDesc::FormatK(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return Eulrlega::FormatK(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string ActionDesc::Target(KelmDefine::TargetType targetType, bool registered, bool orEmpty) const {
    // With orEmpty a freely selected target is left unnamed, and no row is looked up or registered
    // for it.
    if (orEmpty && targetType == KelmDefine::TargetType::SelectCharacter) return {};
    return Impact(Row(StringType::Target, KelmDefine::ToString(targetType), registered));
}

std::string ActionDesc::PowerLifeText(const PowerData& powerData, const std::string& lives) const {
    // The key joins the life type and both reset flags: a power that resets its turn life but not
    // its active life reads "<life type>_True_False".
    std::string key = KelmDefine::ToString(powerData.BuffLifeType) + "_" +
                      TruthName(powerData.isResetLifeTurn) + "_" + TruthName(powerData.isResetLifeActive);
    return Format(Row(StringType::BuffLife, key, false), {Impact(lives)});
}

bool ActionDesc::ShowsLife(const PowerData& powerData) {
    using KelmDefine::BuffLifeType;
    return powerData.isBuffLifeRemove && powerData.conditionType != ConditionType::LifeEnd &&
           powerData.BuffLifeType != BuffLifeType::UnLimited &&
           powerData.BuffLifeType != BuffLifeType::ActiveCount;
}

std::string ActionDesc::PowerLifeLine(const PowerData& powerData, std::optional<int> lives) const {
    // Only the size of the count is shown, so -2 and 2 both read as 2.
    if (lives) return PowerLifeText(powerData, std::to_string(std::abs(*lives)));
    std::string key = KelmDefine::ToString(powerData.BuffLifeType) + "_PerStack";
    // Without a per-stack row the normal life text is used with "X" in place of the number.
    if (HasRow(StringType::BuffLife, key)) return Row(StringType::BuffLife, key, false);
    return PowerLifeText(powerData, "X");
}

void ActionDesc::FillEmptyPowerDesc(const PowerData& powerData, std::string& desc) const {
    // A text that is already there wins, so this has to run after all the other parts were tried.
    if (!desc.empty()) return;
    std::string key = "PowerDesc_" + std::to_string(powerData.index);
    if (HasRow(StringType::ActionDesc, key)) desc = Row(StringType::ActionDesc, key, true);
}

// Only these four tables are searched. Any other type answers false whatever its table holds, so
// an optional row in a further table needs its own case here.
bool ActionDesc::HasRow(StringType type, std::string_view key) const {
    const StringData_Manager& strings = DataManager::StringData_Manager();
    const auto has = [&](const auto& dic) { return dic.find(key) != dic.end(); };
    switch (type) {
    case StringType::MethodActionDesc:
        return has(strings.Dic_MethodActionDescIndex);
    case StringType::BuffLife:
        return has(strings.Dic_BuffLifeIndex);
    case StringType::ActionDesc:
        return has(strings.Dic_ActionDescIndex);
    case StringType::Keyword:
        return has(strings.Dic_KeywordIndex);
    default:
        return false;
    }
}

// Keeps the order of the list: {12, 0, 7} gives the rows of 12 and 7. The result may be empty.
std::vector<const ActionData*> ActionDesc::ActionRows(const std::array<int, 3>& action) {
    std::vector<const ActionData*> rows;
    for (int index : action) {
        if (index <= 0) continue;
        // An INDEX the action table lacks has no text.
        if (const ActionData* row = DataManager::ActionData_Manager().GetActionData(index))
            rows.push_back(row);
    }
    return rows;
}

// Takes the slot even when another builder holds it, unlike Registry, which fills only an empty
// one. The manager is bound before its Init runs.
void ActionDesc::BindManager(bool isKeep) {
    if (::UI_KeywordDesc_Manager* m = UI_KeywordDesc_Manager.Get()) {
        m->actionDesc = this;
        m->Init(isKeep);
    }
}

std::string ActionDesc::Init(const BattleCard& battleCard, bool isKeep) {
    // Comes before the first registering lookup: clearing the entries later would drop those this
    // text had just added.
    BindManager(isKeep);
    // Copied: a registration below may build other texts, which never touch this row, but the
    // instance handed in may belong to a list that grows meanwhile.
    const BattleCard card = battleCard;
    const CardData& data = DataManager::CardData_Manager().GetCardData(card.cardDataIndex);

    std::string text;
    if (data.isUnuse) AppendLine(text, Row(StringType::Keyword, "Unuse", true));
    if (data.isVolatileze) AppendLine(text, Row(StringType::Keyword, "Volatileze", true));
    if (card.isSeal) AppendLine(text, Row(StringType::Keyword, "Seal", true));
    if (data.conditionType != ConditionType::None) {
        // A condition that yields no text adds no line.
        if (auto condition = conditionDesc.SetConditionDesc(data.conditionType, data.conditionValue))
            AppendLine(text, Colored(*condition, LabelColor::ActionDescDefault));
    }
    // Only these two mana types add a line. The keyword put into the pattern is looked up without
    // registering, so it gets no pop-up entry from here.
    switch (data.manaType) {
    case ManaType::MinusRealDamageCount:
        AppendLine(text, Colored(FormatK(Row(StringType::ManaCondition, "MinusRealDamageCount", false),
                                         {Impact(Row(StringType::Keyword, "HP", false))}),
                                 LabelColor::ActionDescDefault));
        break;
    case ManaType::Unlimited:
        AppendLine(text, Colored(FormatK(Row(StringType::ManaCondition, "Unlimited", false),
                                         {Impact(Row(StringType::Keyword, "Mana", false))}),
                                 LabelColor::ActionDescDefault));
        break;
    default:
        break;
    }
    // No fighter is passed, since a player card's text does not depend on who acts.
    if (auto lines = InitActionDesc(&card, ActionRows(data.action), nullptr)) AppendLine(text, *lines);

    struct Trigger {
        int action;
        const char* key;
        bool registered;
    } triggers[] = {
        {data.drawAction, "DrawThisCard", false},
        {data.sealAction, "SealCard", true},
        {data.discardAction, "TurnEnd", false},
    };
    // Each trigger puts its condition words and its action on one line. An index of 0 or below
    // means the card has no such trigger; an index without a row leaves the condition words
    // standing alone.
    for (const Trigger& t : triggers) {
        if (t.action <= 0) continue;
        std::string line = Row(StringType::ConditionDesc, t.key, t.registered);
        if (const ActionData* row = DataManager::ActionData_Manager().GetActionData(t.action)) {
            if (auto action = SetActionDesc(&card, *row, nullptr)) line += *action;
        }
        // The action part already carries its own colour from SetActionDesc; this outer colour
        // covers the condition words too.
        AppendLine(text, Colored(line, LabelColor::ActionDescDefault));
    }
    return text;
}

std::string ActionDesc::InitEnemy(const BattleCharacter* actionCharacter, ::UI_KeywordDesc_Manager*,
                                  const EnemyCardData& enemyCardData, bool) {
    // The copy keeps the battle card handed on below valid for the whole build, even if the
    // caller's list changes meanwhile.
    const EnemyCardData card = enemyCardData;
    // The manager is not bound or cleared here, so earlier entries stay; the first registering
    // lookup claims the slot if it is free.
    return InitActionDesc(&card.battleCard, ActionRows(card.action), actionCharacter).value_or(std::string());
}

std::optional<std::string> ActionDesc::InitActionDesc(const BattleCard* battleCard,
                                                      std::span<const ActionData* const> actionDataList,
                                                      const BattleCharacter* actionCharacter) {
    // Stays without a value until a row yields a line, which lets callers tell "no line" from an
    // empty one. Three rows with a null in the middle give two lines and one line feed.
    std::optional<std::string> text;
    for (const ActionData* row : actionDataList) {
        if (!row) continue;
        auto line = SetActionDesc(battleCard, *row, actionCharacter);
        if (!line) continue;
        if (text)
            *text += '\n' + *line;
        else
            text = std::move(line);
    }
    return text;
}

std::optional<std::string> ActionDesc::InitActionDesc(const BattleCard* battleCard,
                                                      const std::vector<ActionData>& actionDataList,
                                                      const BattleCharacter* actionCharacter) {
    std::vector<const ActionData*> rows;
    rows.reserve(actionDataList.size());
    for (const ActionData& row : actionDataList)
        rows.push_back(&row);
    // The pointers lead into the caller's list, which has to stay unchanged until this call
    // returns.
    return InitActionDesc(battleCard, rows, actionCharacter);
}

// Builds the condition text first and passes it on as a prefix, then lets the method type choose
// the builder. The finished line is coloured as a whole, and the parts with a colour of their own
// sit inside it.
std::optional<std::string> ActionDesc::SetActionDesc(const BattleCard* battleCard,
                                                     const ActionData& actionData,
                                                     const BattleCharacter* actionCharacter) {
    std::string str;
    if (actionData.conditionType != ConditionType::None)
        str =
            conditionDesc.SetConditionDesc(actionData.conditionType, actionData.conditionValue).value_or("");

    std::string text;
    if (actionData.methodType == MethodType::None) {
        text = ActionDescNoMethod.NoneMethodAction(battleCard, actionData, str, actionCharacter);
    } else {
        int buffLife = 0;
        // Known from the card's own rows, or from a fighter that holds the power.
        bool lifeKnown = true;
        int32_t powerIndex = 0;
        // For a BuffLife method the condition field holds a power INDEX as text. If it does not
        // parse, the life stays 0 and still counts as known.
        bool named = DataUtilDetail::ParseInt32(DataUtilDetail::Trim(actionData.methodCondition), powerIndex);
        if (actionData.methodType == MethodType::BuffLife && named) {
            if (battleCard) {
                // The faction decides which table cardDataIndex belongs to; the same number names
                // different cards in the two.
                const CardBaseData& row =
                    battleCard->faction != KelmDefine::Faction::Player
                        ? static_cast<const CardBaseData&>(
                              DataManager::EnemyCardData_Manager().GetEnemyCardData(
                                  battleCard->cardDataIndex))
                        : DataManager::CardData_Manager().GetCardData(battleCard->cardDataIndex);
                // Looks through the card's own actions for the one whose first value is the power,
                // and takes its second value as the life. With several matches the last one
                // counts: {5, 2} followed by {5, 3} gives 3 for power 5. No match leaves 0.
                for (const ActionData* a : ActionRows(row.action)) {
                    if (a->value[0] == powerIndex) buffLife = a->value[1];
                }
            } else {
                std::optional<BattleUIHooks::PowerLives> lives;
                // Without a card the life can come only from the acting fighter. With no fighter,
                // no hook or no such power held, the life is marked unknown rather than shown as
                // 0.
                if (actionCharacter && BattleUIHooks::findPower)
                    lives = BattleUIHooks::findPower(*actionCharacter, powerIndex);
                if (lives)
                    buffLife = lives->lifeCount;
                else
                    lifeKnown = false;
            }
        }
        text = ActionDescWithMethod.MethodAction(battleCard, actionData, str, buffLife, lifeKnown);
    }
    return Colored(text, LabelColor::ActionDescDefault);
}

void ActionDesc::AddPowerDesc(int powerIndex, int startLifeCount,
                              const std::vector<const ActionData*>& actionDataList,
                              const BattleCharacter* battleCharacter) {
    ::UI_KeywordDesc_Manager* m = UI_KeywordDesc_Manager.Get();
    if (!m) return;
    const PowerData& powerData = DataManager::PowerData_Manager().GetPowerData(powerIndex);
    std::string key = std::to_string(powerIndex);
    // One entry per (type, key): a keyword whose text happens to be the INDEX does not hide the
    // power.
    // A power the shown text named already (an enemy's intent that gives it) was described
    // without its live values: the held power's own description takes its place.
    for (size_t at = 0; at < m->keywordInfoList.size(); ++at) {
        // Type and key must both match, since other string types share this list and may use the
        // same key.
        if (m->keywordInfoList[at].stringType != StringType::PowerName ||
            m->keywordInfoList[at].keyword != key)
            continue;
        // Built before the entry is touched again: the build can register keywords and so grow the
        // list, which may move its elements. That is why the entry is reached by index and no
        // reference is held.
        std::string desc = SetPowerDesc(powerData, startLifeCount, actionDataList, battleCharacter);
        m->keywordInfoList[at].desc = std::move(desc);
        return;
    }
    UI_KeywordDesc_Manager::KeywordInfo info;
    info.stringType = StringType::PowerName;
    info.keyword = key;
    info.name = Row(StringType::PowerName, powerIndex, false);
    info.iconName = powerData.image;
    // The index stays right while the list grows at its end; a reference or iterator might not.
    size_t at = m->keywordInfoList.size();
    m->keywordInfoList.push_back(std::move(info));
    // Added before its description is built: a description that names its own power finds it.
    std::string desc = SetPowerDesc(powerData, startLifeCount, actionDataList, battleCharacter);
    m->keywordInfoList[at].desc = std::move(desc);
}

std::string ActionDesc::SetPowerDesc(const PowerData& powerData, int startLifeCount,
                                     const std::vector<const ActionData*>& actionDataList,
                                     const BattleCharacter* battleCharacter) {
    std::string text;
    // Either flag gives the same keyword row, and it appears once even when both are set.
    if (powerData.isRemoveTurnStart || powerData.isRemoveTurnEnd)
        text += Row(StringType::Keyword, "isRemoveTurnEnd", false);
    if (powerData.conditionType == ConditionType::LifeEnd) {
        // A power that ends by life tells its life as its condition, using the starting count even
        // while a fighter holds it.
        text += PowerLifeText(powerData, std::to_string(startLifeCount));
    } else if (auto condition =
                   conditionDesc.SetConditionDesc(powerData.conditionType, powerData.conditionValue)) {
        text += Colored(*condition, LabelColor::ActionDescDefault);
    }
    // With no card passed, attacks show the value of their row and powers named by the actions
    // take the short form. The fighter is passed on so that life lookups can still find the held
    // power.
    if (auto lines = InitActionDesc(nullptr, actionDataList, battleCharacter)) text += *lines;
    if (ShowsLife(powerData)) {
        // The lives it has left while a fighter holds it, else those it started with.
        int lives = startLifeCount;
        if (battleCharacter && BattleUIHooks::findPower) {
            if (auto held = BattleUIHooks::findPower(*battleCharacter, powerData.index))
                lives = held->lifeCount;
        }
        // The life goes on a line of its own. A power started with 3 lives and held with 1 left
        // shows 1.
        AppendLine(text, PowerLifeLine(powerData, lives));
    }
    // Runs last, so the table's text is used only when the condition, the actions and the life all
    // gave nothing.
    FillEmptyPowerDesc(powerData, text);
    return text;
}
