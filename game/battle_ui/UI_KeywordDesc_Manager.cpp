/*
 * Collects the keywords a description mentions as entries, gives each a name, text and icon, and
 * shows them as a downward stack of pooled panels. Init starts the list, AddKeyword and
 * AddEnemeyCard fill it, ShowKeyword or ShowKeywordOf makes panels from it, and DisShowKeyword or
 * CloseFrom returns them. uI_KeywordDescsList and shownEntries_ run in parallel, so a change to
 * one needs the same change to the other. Retired entries and panel lists are kept as spares to
 * reuse their memory.
 */
#include "game/battle_ui/UI_KeywordDesc_Manager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"
#include "game/battle_ui/ActionDesc.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_KeywordDesc.h"
#include "game/common/PoolObjectManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/DataUtil.h"
#include "game/data/EnemyCardData_Manager.h"
#include "game/data/PowerData_Manager.h"
#include "game/text/StringData_Manager.h"

using KelmDefine::ConditionType;
using KelmDefine::StringType;

namespace {

const StringData_Manager& Strings() {
    return DataManager::StringData_Manager();
}

// index is written only on success, so a keyword that is no number leaves the caller's value
// untouched.
bool ReadIndex(const std::string& keyword, int& index) {
    int32_t v = 0;
    if (!DataUtilDetail::ParseInt32(DataUtilDetail::Trim(keyword), v)) return false;
    index = v;
    return true;
}

} // namespace

// With isKeep the new text adds to the present entries; the condition text is reset either way.
void UI_KeywordDesc_Manager::Init(bool isKeep) {
    if (!isKeep) ClearEntries();
    // The condition text is cleared in place: a build that registers from inside a condition
    // text may come back here while that condition text is still being written.
    conditionDesc.actionDesc = actionDesc;
    conditionDesc.Clear();
}

void UI_KeywordDesc_Manager::ClearEntries() {
    while (!keywordInfoList.empty()) {
        // Entries are moved to the spares, not freed, so the room of their strings can be used
        // again.
        spareEntries_.push_back(std::move(keywordInfoList.back()));
        keywordInfoList.pop_back();
    }
}

void UI_KeywordDesc_Manager::SetEntries(const std::vector<KeywordInfo>& entries) {
    if (&entries == &keywordInfoList) return;
    while (keywordInfoList.size() > entries.size()) {
        spareEntries_.push_back(std::move(keywordInfoList.back()));
        keywordInfoList.pop_back();
    }
    // Places already held are overwritten, then spares are revived, and only then are entries
    // newly made. With two held, one spare and four wanted, 0 and 1 are overwritten, 2 takes the
    // spare and 3 is new.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i < keywordInfoList.size()) {
            keywordInfoList[i] = entries[i];
        } else if (!spareEntries_.empty()) {
            keywordInfoList.push_back(std::move(spareEntries_.back()));
            spareEntries_.pop_back();
            // Assigned after the spare is back in the list, so the copy can use the room its
            // strings already have.
            keywordInfoList.back() = entries[i];
        } else {
            keywordInfoList.push_back(entries[i]);
        }
    }
}

// Each measure only grows, so one EntryRoom can take several lists in turn and ends with the
// largest count and the longest string of each kind.
void UI_KeywordDesc_Manager::EntryRoom::Take(const std::vector<KeywordInfo>& entries) {
    count = std::max(count, entries.size());
    for (const KeywordInfo& info : entries) {
        keyword = std::max(keyword, info.keyword.size());
        name = std::max(name, info.name.size());
        desc = std::max(desc, info.desc.size());
        icon = std::max(icon, info.iconName.size());
    }
}

void UI_KeywordDesc_Manager::ReserveEntries(const EntryRoom& room) {
    // Held and spare entries count together: for a room of 8 with three held and two spare, three
    // empty spares are added.
    while (keywordInfoList.size() + spareEntries_.size() < room.count)
        spareEntries_.emplace_back();
    // Entries move between the two vectors, so either may come to hold all of them and both get
    // the full count.
    keywordInfoList.reserve(room.count);
    spareEntries_.reserve(room.count);
    for (auto* list : {&keywordInfoList, &spareEntries_}) {
        for (KeywordInfo& info : *list) {
            info.keyword.reserve(room.keyword);
            info.name.reserve(room.name);
            info.desc.reserve(room.desc);
            info.iconName.reserve(room.icon);
        }
    }
}

// Does the work of a first show ahead of time: takes panels from the pool, fills each with every
// entry in turn, and gives them back.
void UI_KeywordDesc_Manager::WarmPanels(const std::vector<KeywordInfo>& entries) {
    // An empty list would also make the modulo below divide by zero.
    if (entries.empty()) return;
    std::optional<BattleUIHooks::PoolSlot> source = BattleUIHooks::BattleKeywordDescPool();
    if (!source) source = BattleUIHooks::keywordDescPool();
    if (!source || !source->pool) return;
    // Covers the panels the pool has made as well as the entries. With 12 made and 5 entries, 12
    // panels are asked for, and number 7 starts with entry 2.
    const size_t count = std::max(static_cast<size_t>(source->pool->MadeCount(source->slot)), entries.size());
    uI_KeywordDescsList.reserve(count);
    shownEntries_.reserve(count);
    PanelList panels = TakeList();
    panels.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (UI_KeywordDesc* desc = MakePanel(entries[i % entries.size()], false)) panels.emplace_back(desc);
    }
    for (auto& ref : panels) {
        for (const KeywordInfo& info : entries)
            ref->Init(info, false);
    }
    // The panels go back only after the last one is taken; returned one by one, the same panel
    // could be handed out again.
    for (auto& ref : panels)
        ref->PushObject();
    // One list for the stacking routine, one for a show while it still holds the last.
    PanelList second = TakeList();
    second.reserve(count);
    // Both lists are given back only now; had the first been returned earlier, the second TakeList
    // would have picked up that same list.
    GiveList(std::move(panels));
    GiveList(std::move(second));
}

const UI_KeywordDesc_Manager::KeywordInfo* UI_KeywordDesc_Manager::Find(StringType stringType,
                                                                        const std::string& keyword) const {
    for (const KeywordInfo& info : keywordInfoList) {
        if (info.stringType == stringType && info.keyword == keyword) return &info;
    }
    return nullptr;
}

void UI_KeywordDesc_Manager::AddKeyword(StringType stringType, const std::string& keyword) {
    // Type and keyword together identify an entry, so a term mentioned twice gets one panel.
    if (Find(stringType, keyword)) return;
    const size_t at = keywordInfoList.size();
    // The entry is listed before its text is built, so a description that leads back to its own
    // keyword finds it above and stops instead of recursing.
    keywordInfoList.push_back(KeywordInfo{stringType, keyword, {}, {}, {}});
    // Building a description may add entries after this one, so the entry is reached by its
    // position, never by a reference kept across the build.
    std::string name, desc, icon;
    int index = 0;
    switch (stringType) {
    case StringType::CardName: {
        const auto& cards = DataManager::CardData_Manager();
        // A keyword that is no number, or a number with no card, shows an error text as its name
        // and leaves the description empty.
        if (!ReadIndex(keyword, index) ||
            cards.Dic_CardDataIndex.find(index) == cards.Dic_CardDataIndex.end()) {
            name = StringData_Manager::ErrorText("CardName", keyword);
            break;
        }
        const CardData& card = cards.GetCardData(index);
        // "Dread: Status": the title row sets the mark and spacing of each language.
        const auto& keywords = Strings().Dic_KeywordIndex;
        std::string title = keywords.find(std::string_view("NameAndType")) != keywords.end()
                                ? Strings().GetString(StringType::Keyword, "NameAndType", nullptr)
                                : std::string("{0}: {1}");
        name = ActionDesc::Format(
            title, {Strings().GetString(StringType::CardName, index, nullptr),
                    Strings().GetString(StringType::Keyword, KelmDefine::ToString(card.cardType), nullptr)});
        if (actionDesc) desc = actionDesc->Init(cards.GetBattleCard(index), true);
        break;
    }
    case StringType::Keyword:
        name = Strings().GetString(StringType::Keyword, keyword, nullptr);
        desc = Strings().GetString(StringType::KeywordDesc, keyword, this);
        break;
    case StringType::PowerName: {
        const auto& powers = DataManager::PowerData_Manager();
        if (!ReadIndex(keyword, index) ||
            powers.Dic_PowerDataIndex.find(index) == powers.Dic_PowerDataIndex.end()) {
            name = StringData_Manager::ErrorText("PowerName", keyword);
            break;
        }
        const PowerData& power = powers.GetPowerData(index);
        name = Strings().GetString(StringType::PowerName, index, nullptr);
        icon = power.image;
        if (!actionDesc) break;
        // Lives and stacks are only known for a fighter's own powers, shown from its drop zone;
        // elsewhere the texts say what each stack does.
        std::optional<const BattleCharacter*> zone;
        // zone keeps three cases apart: no value (no hook, or the hook returned none), a null
        // fighter, and a fighter. Only the last can lead to held lives.
        if (BattleUIHooks::dropZoneCharacter) zone = BattleUIHooks::dropZoneCharacter(GetObject());
        const BattleCharacter* holder = zone ? *zone : nullptr;
        std::optional<BattleUIHooks::PowerLives> held;
        if (holder && BattleUIHooks::findPower) held = BattleUIHooks::findPower(*holder, index);
        if (power.conditionType == ConditionType::LifeEnd) {
            // With a zone but no held power the life text is built with 0; without a zone it is
            // left out.
            if (zone)
                desc += actionDesc->PowerLifeText(power, std::to_string(held ? held->startLifeCount : 0));
        } else if (power.conditionType != ConditionType::None) {
            conditionDesc.actionDesc = actionDesc;
            desc += conditionDesc.SetConditionDesc(power.conditionType, power.conditionValue).value_or("");
        }
        if (auto lines = actionDesc->InitActionDesc(nullptr, ActionDesc::ActionRows(power.action), holder))
            desc += *lines;
        if (ActionDesc::ShowsLife(power)) {
            std::string life =
                actionDesc->PowerLifeLine(power, held ? std::optional<int>(held->lifeCount) : std::nullopt);
            // The line break is added only after existing text, so the description does not open
            // with an empty line.
            desc += desc.empty() ? life : "\n" + life;
        }
        // Called last, on the finished text, after the parts that could have filled it.
        actionDesc->FillEmptyPowerDesc(power, desc);
        break;
    }
    // Other types keep their entry in the list, with empty texts.
    default:
        break;
    }
    KeywordInfo& info = keywordInfoList[at];
    info.name = std::move(name);
    info.desc = std::move(desc);
    info.iconName = std::move(icon);
}

void UI_KeywordDesc_Manager::AddEnemeyCard(const BattleCharacter* actionCharacter,
                                           const EnemyCardData& enemyCardData, const std::string&) {
    KeywordInfo info;
    info.stringType = StringType::EnemyCardName;
    info.name = ActionDesc::Format("{0}", {Strings().GetString(StringType::Keyword, "EnemyAction", nullptr)});
    // Inserting at the front moves the earlier entries back by one, so an entry position taken
    // before this call no longer points to the same entry.
    keywordInfoList.insert(keywordInfoList.begin(), std::move(info));
    std::string desc =
        actionDesc ? actionDesc->InitEnemy(actionCharacter, this, enemyCardData, false) : std::string();
    // The entry stays first: whatever the text registered was appended after it.
    keywordInfoList.front().desc = std::move(desc);
}

// The panel comes out of the pool and stays in use until PushObject is called on it. The result
// may be null, and callers skip it then.
UI_KeywordDesc* UI_KeywordDesc_Manager::MakePanel(const KeywordInfo& info, bool isCharacterUIDesc) {
    // The battle's card manager while it exists, else whoever fills the slot (the dictionary).
    std::optional<BattleUIHooks::PoolSlot> source = BattleUIHooks::BattleKeywordDescPool();
    if (!source) source = BattleUIHooks::keywordDescPool();
    // With no pool there is nothing to show the entries with.
    if (!source || !source->pool) return nullptr;
    engine::Object* parent = transform_KeywordDescParent.Get();
    if (!parent) parent = &GetObject();
    engine::Object* panel = source->pool->PopObject(source->slot);
    panel->SetParent(&source->pool->GetObject(), false);
    // Scale is set under the pool, before the move to the final parent; position and rotation are
    // zeroed after it, relative to that parent.
    panel->transform.localScale = {1, 1, 1};
    panel->SetParent(parent, true);
    panel->transform.localPosition = {0, 0, 0};
    panel->transform.localEulerAngles = {0, 0, 0};
    auto* desc = panel->GetComponent<UI_KeywordDesc>();
    if (desc) desc->Init(info, isCharacterUIDesc);
    return desc;
}

UI_KeywordDesc_Manager::PanelList UI_KeywordDesc_Manager::TakeList() {
    if (spareLists_.empty()) return {};
    PanelList list = std::move(spareLists_.back());
    spareLists_.pop_back();
    // Clearing keeps the capacity, so a list that was once long enough needs no new memory.
    list.clear();
    return list;
}

void UI_KeywordDesc_Manager::GiveList(PanelList list) {
    list.clear();
    spareLists_.push_back(std::move(list));
}

// Adds panels to those already open; both detail windows call DisShowKeyword first to start from
// an empty stack.
void UI_KeywordDesc_Manager::ShowKeyword(bool isCharacterUIDesc) {
    PanelList made = TakeList();
    made.reserve(keywordInfoList.size());
    for (const KeywordInfo& info : keywordInfoList) {
        if (UI_KeywordDesc* desc = MakePanel(info, isCharacterUIDesc)) made.emplace_back(desc);
    }
    // Character panels given to the hook are not tracked here, so DisShowKeyword and CloseFrom do
    // not reach them.
    if (isCharacterUIDesc && BattleUIHooks::keepCharacterKeywordDesc) {
        for (auto& d : made)
            BattleUIHooks::keepCharacterKeywordDesc(d->GetObject());
    } else {
        for (auto& d : made) {
            uI_KeywordDescsList.push_back(d);
            // No entry number is kept for a panel shown with the whole list, so ShowKeywordOf does
            // not count it as already open.
            shownEntries_.push_back(std::nullopt);
        }
    }
    // The list goes to the routine that stacks the panels a frame later.
    if (made.empty())
        GiveList(std::move(made));
    else
        StartRoutine(SetKeywordDescPosition(std::move(made), isCharacterUIDesc));
}

// Only the panels go; the entries stay, and the same keywords can be shown again without
// rebuilding their texts.
void UI_KeywordDesc_Manager::DisShowKeyword() {
    for (auto& d : uI_KeywordDescsList) {
        if (UI_KeywordDesc* desc = d.Get()) desc->PushObject();
    }
    uI_KeywordDescsList.clear();
    shownEntries_.clear();
}

std::optional<size_t> UI_KeywordDesc_Manager::FindByName(const std::string& shownName) const {
    for (size_t i = 0; i < keywordInfoList.size(); ++i) {
        const KeywordInfo& info = keywordInfoList[i];
        std::string name = engine::StripMarkup(info.name);
        // A card's title carries its type after the last colon, so "Dread: Status" is compared as
        // "Dread". Without a colon rfind gives npos and substr keeps the whole name.
        if (info.stringType == StringType::CardName) name = name.substr(0, name.rfind(':'));
        if (name == shownName) return i;
    }
    return std::nullopt;
}

void UI_KeywordDesc_Manager::ShowKeywordOf(size_t entry) {
    if (entry >= keywordInfoList.size()) return;
    for (size_t i = 0; i < uI_KeywordDescsList.size(); ++i) {
        // The panel must still exist to count as open; an entry whose panel was destroyed can be
        // opened again.
        if (shownEntries_[i] == entry && uI_KeywordDescsList[i]) return;
    }
    const KeywordInfo info = keywordInfoList[entry];
    UI_KeywordDesc* desc = MakePanel(info, false);
    if (!desc) return;
    uI_KeywordDescsList.emplace_back(desc);
    shownEntries_.push_back(entry);
    // Stacked again as a whole: the new panel goes under the last open one.
    PanelList all = TakeList();
    // Copied, not moved: the routine needs its own list across the frame it waits, while
    // uI_KeywordDescsList goes on tracking the open panels.
    all.assign(uI_KeywordDescsList.begin(), uI_KeywordDescsList.end());
    StartRoutine(SetKeywordDescPosition(std::move(all), false));
}

// Closes the panel and those opened after it: with A, B and C open, closing B leaves A. A panel
// not in the list leaves at equal to the size, and nothing closes.
void UI_KeywordDesc_Manager::CloseFrom(const UI_KeywordDesc& panel) {
    size_t at = uI_KeywordDescsList.size();
    for (size_t i = 0; i < uI_KeywordDescsList.size(); ++i) {
        if (uI_KeywordDescsList[i].Get() == &panel) at = i;
    }
    while (uI_KeywordDescsList.size() > at) {
        if (UI_KeywordDesc* desc = uI_KeywordDescsList.back().Get()) desc->PushObject();
        uI_KeywordDescsList.pop_back();
        shownEntries_.pop_back();
    }
}

// The list is taken by value, because the routine goes on after its caller has returned.
engine::Routine
UI_KeywordDesc_Manager::SetKeywordDescPosition(std::vector<engine::Ref<UI_KeywordDesc>> keyDescList,
                                               bool isCharacterUIDesc) {
    for (auto& d : keyDescList) {
        if (d && d->myWidget) d->myWidget->SetAlpha(0);
    }
    // The panels are invisible during this wait. Each is looked up again through its Ref
    // afterwards, since it may be gone by then.
    co_await engine::Wait::Frame();

    UI_KeywordDesc* previous = nullptr;
    for (auto& ref : keyDescList) {
        UI_KeywordDesc* d = ref.Get();
        if (!d) continue;
        engine::Transform& t = d->GetObject().transform;
        if (!previous) {
            engine::UIRoot* root = d->GetObject().GetComponentInParent<engine::UIRoot>();
            if (!root) root = engine::UIRoot::Main();
            if (root && !isCharacterUIDesc) {
                // Only the first live panel is tested. At 0.8 of the screen width it is moved to
                // kRightQuarterX, and the others take over its x from the panel above them.
                engine::Vec3 viewport = root->GetCamera()->WorldToViewportPoint(t.Position());
                if (viewport.x > 0.75f) t.localPosition.x = kRightQuarterX;
            }
        } else {
            // A back 100 high at scale 0.5 puts the next panel 50 plus kStackGap lower; with no
            // back only the gap remains.
            float backHeight = previous->sprite_Back ? previous->sprite_Back->height : 0;
            t.localPosition = previous->GetObject().transform.localPosition -
                              engine::Vec3{0, backHeight * t.localScale.y + kStackGap, 0};
        }
        if (d->myWidget) d->myWidget->SetAlpha(1);
        previous = d;
    }
    if (engine::Object* parent = transform_KeywordDescParent.Get()) {
        parent->SetActive(false);
        parent->SetActive(true);
        parent->transform.SetEulerAngles({0, 0, 0});
    }
    // Returns the list taken in ShowKeyword or ShowKeywordOf, so the next show can reuse it.
    GiveList(std::move(keyDescList));
}
