#pragma once
// The registry of one text owner's pop-up entries: every keyword, card name and power name its
// text mentions (plus, for an enemy, its announced card), each with a name and a description
// built when the entry is added. ShowKeyword shows one pooled panel per entry, stacked downwards.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/battle_ui/ConditionDesc.h"
#include "game/data/KelmDefine.h"
#include "game/text/KeywordRegistry.h"

namespace engine {
class Object;
class Routine;
} // namespace engine

class ActionDesc;
class BattleCharacter;
class UI_KeywordDesc;
struct EnemyCardData;

class UI_KeywordDesc_Manager : public engine::Component, public KeywordRegistry {
public:
    struct KeywordInfo {
        KelmDefine::StringType stringType = KelmDefine::StringType::Keyword;
        std::string keyword; // the row key, or the INDEX in decimal for names; empty for the intent
        std::string name;
        std::string desc;
        std::string iconName; // empty: no icon
    };

    // The most a text's entries need: how many, and the longest of each string.
    struct EntryRoom {
        size_t count = 0, keyword = 0, name = 0, desc = 0, icon = 0;
        void Take(const std::vector<KeywordInfo>& entries);
    };

    // Room for the entries a card's text names, so a face's first text grows neither list.
    UI_KeywordDesc_Manager() {
        keywordInfoList.reserve(6);
        spareEntries_.reserve(6);
    }

    std::vector<KeywordInfo> keywordInfoList;
    // The panels shown now.
    std::vector<engine::Ref<UI_KeywordDesc>> uI_KeywordDescsList;
    // Where panels are placed.
    engine::Ref<engine::Object> transform_KeywordDescParent;
    ConditionDesc conditionDesc{nullptr};
    // The builder that owns this manager; set by the builder before each build.
    ActionDesc* actionDesc = nullptr;

    // Clears the entries unless isKeep, and starts a fresh condition text.
    void Init(bool isKeep);
    // Empties the entry list, keeping the entries' room for the next ones.
    void ClearEntries();
    // The entries become a copy of these (a text built before), in the room of the last ones, so
    // a face shown again and again stops allocating once it has held its longest entries.
    void SetEntries(const std::vector<KeywordInfo>& entries);
    // Room for that many entries with strings that long, kept or spare, so that SetEntries with
    // any entries within it allocates nothing.
    void ReserveEntries(const EntryRoom& room);
    // Every panel of the pool, and as many more as these entries are, laid out once with each of
    // them while out of sight and given back, the lists of shown panels given their room: showing
    // these entries later grows neither the pool, nor a panel's text, nor a list.
    void WarmPanels(const std::vector<KeywordInfo>& entries);
    void AddKeyword(KelmDefine::StringType stringType, const std::string& keyword) override;
    // The intent entry of an enemy's chosen card, first in the list. iconName takes no part.
    void AddEnemeyCard(const BattleCharacter* actionCharacter, const EnemyCardData& enemyCardData,
                       const std::string& iconName);
    // One panel per entry, in order, stacked below each other one frame later.
    void ShowKeyword(bool isCharacterUIDesc);
    // Returns every shown panel to its pool, front first.
    void DisShowKeyword();

    const KeywordInfo* Find(KelmDefine::StringType stringType, const std::string& keyword) const;

    // Touched terms (UI_KeywordTouch): the entry a shown name stands for (a card's name without its
    // ": type"); the pop-up of one entry added under the open ones (nothing when it is open); the
    // close of one open pop-up and every one after it, the last first.
    std::optional<size_t> FindByName(const std::string& shownName) const;
    void ShowKeywordOf(size_t entry);
    void CloseFrom(const UI_KeywordDesc& panel);

    // Gap between stacked panels, and where the first panel moves when it would leave the screen.
    static constexpr float kStackGap = 10;
    static constexpr float kRightQuarterX = -590;

private:
    UI_KeywordDesc* MakePanel(const KeywordInfo& info, bool isCharacterUIDesc);
    // The entry each panel of uI_KeywordDescsList shows, when it was opened by a touch.
    std::vector<std::optional<size_t>> shownEntries_;
    // Entries cleared out, whose strings keep their buffers for SetEntries.
    std::vector<KeywordInfo> spareEntries_;
    // Panel lists the stacking routine has finished with, kept with their room for the next show.
    using PanelList = std::vector<engine::Ref<UI_KeywordDesc>>;
    std::vector<PanelList> spareLists_;
    PanelList TakeList();
    void GiveList(PanelList list);
    engine::Routine SetKeywordDescPosition(std::vector<engine::Ref<UI_KeywordDesc>> keyDescList,
                                           bool isCharacterUIDesc);
};
