#include "game/battle_ui/Card.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/battle_ui/BattleUIHooks.h"
#include "game/battle_ui/UI_KeywordDesc_Manager.h"
#include "game/common/GameManager.h"
#include "game/data/CardData_Manager.h"
#include "game/data/DataManager.h"
#include "game/data/GameReset.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

using KelmDefine::CardType;
using KelmDefine::ManaType;
using KelmDefine::StringType;

namespace {

// What decides the size a text is fitted to: the text, the font, the size it starts from and
// the box it must fit (the label's own wrapping width included).
template <class Text> struct FitKeyOf {
    Text text;
    const engine::Font* font = nullptr;
    float size = 0, minSize = 0, wrapWidth = 0, maxWidth = 0, maxHeight = 0;
};
using FitKey = FitKeyOf<std::string>;
// The same key over the label's own text, to look a size up without copying the text.
using FitProbe = FitKeyOf<std::string_view>;

struct FitKeyHash {
    using is_transparent = void;
    template <class Text> size_t operator()(const FitKeyOf<Text>& k) const {
        size_t h = std::hash<std::string_view>()(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<const void*>()(k.font));
        for (float f : {k.size, k.minSize, k.wrapWidth, k.maxWidth, k.maxHeight})
            mix(std::hash<float>()(f));
        return h;
    }
};

struct FitKeyEqual {
    using is_transparent = void;
    template <class A, class B> bool operator()(const FitKeyOf<A>& a, const FitKeyOf<B>& b) const {
        return std::string_view(a.text) == std::string_view(b.text) && a.font == b.font && a.size == b.size &&
               a.minSize == b.minSize && a.wrapWidth == b.wrapWidth && a.maxWidth == b.maxWidth &&
               a.maxHeight == b.maxHeight;
    }
};

// Sizes found before: a pile of cards shows the same few texts many times, and measuring a text
// down step by step costs a layout per step. Bounded; emptied when full.
constexpr size_t kMaxFittedTexts = 512;
// Emptied at a runtime reset too, since fonts may be made anew there.
std::unordered_map<FitKey, float, FitKeyHash, FitKeyEqual>& FittedSizes() {
    static std::unordered_map<FitKey, float, FitKeyHash, FitKeyEqual> sizes;
    static const bool reset = GameReset::Add([] { sizes.clear(); });
    (void)reset;
    return sizes;
}

// Steps the label's font size down from `size` until its text fits the box (or the floor is
// reached), so a long name or text stays inside the face instead of running off it.
void FitLabel(engine::Label& label, float size, float minSize, float maxWidth, float maxHeight) {
    const FitProbe probe{label.Text(), label.GetFont(), size, minSize, label.MaxWidth(), maxWidth, maxHeight};
    auto& fitted = FittedSizes();
    if (auto it = fitted.find(probe); it != fitted.end()) {
        label.SetFontSize(it->second);
        return;
    }
    FitKey key{label.Text(), probe.font, size, minSize, probe.wrapWidth, maxWidth, maxHeight};
    label.SetFontSize(size);
    while (label.FontSize() > minSize) {
        engine::Vec2 measured = label.MeasuredSize();
        if ((maxWidth <= 0 || measured.x <= maxWidth + 0.5f) &&
            (maxHeight <= 0 || measured.y <= maxHeight + 0.5f))
            break;
        label.SetFontSize(std::max(minSize, label.FontSize() - 1));
    }
    if (fitted.size() >= kMaxFittedTexts) fitted.clear();
    fitted.emplace(std::move(key), label.FontSize());
}

// What a face's texts are made from: the card, the fields of its instance that its text reads,
// the language and the tables. The cost is not among them: no text reads it (the cost label shows
// it), so a card whose cost changes keeps its text.
struct FaceKey {
    unsigned tables = 0;
    int language = 0;
    int cardDataIndex = 0, useCount = 0;
    bool isDummy = false, isSeal = false, isVolatileze = false;
    KelmDefine::Faction faction = KelmDefine::Faction::Player;
    bool operator==(const FaceKey&) const = default;
};

struct FaceKeyHash {
    size_t operator()(const FaceKey& k) const {
        size_t h = std::hash<unsigned>()(k.tables);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        for (int v : {k.language, k.cardDataIndex, k.useCount, static_cast<int>(k.faction)})
            mix(std::hash<int>()(v));
        mix((k.isDummy ? 1u : 0u) | (k.isSeal ? 2u : 0u) | (k.isVolatileze ? 4u : 0u));
        return h;
    }
};

// A face's texts as built, with the keyword entries its description registered and what it read
// of the running battle.
struct FaceText {
    std::string name, type, desc;
    std::vector<UI_KeywordDesc_Manager::KeywordInfo> keywords;
    LiveReadLog reads;
};

// Texts built before: a card is drawn, pressed and shown in piles many times a battle, and
// building its text takes string-table lookups, keyword and particle substitution and colour
// markup. A text that read a live battle value is kept with the values it read, and built again
// once one of them reads otherwise. Bounded; emptied when full and at a runtime reset.
constexpr size_t kMaxFaceTexts = 1024;
constexpr int kAnyUses = -1;
// The text being built (a text is built into it, then moved under its key).
FaceText& Scratch() {
    static FaceText scratch;
    return scratch;
}
std::unordered_map<FaceKey, FaceText, FaceKeyHash>& FaceTexts() {
    static std::unordered_map<FaceKey, FaceText, FaceKeyHash> texts;
    static const bool reset = GameReset::Add([] { texts.clear(); });
    (void)reset;
    return texts;
}

// The texts of the card the face shows, built once per key; the face's keyword manager is left as
// building them leaves it.
const FaceText& TextsOf(Card& face, const CardData& row) {
    const BattleCard& card = face.ShownCard();
    // A text that never read the card's use count is kept under kAnyUses, for every count.
    FaceKey key{DataManager::Generation(),
                DataManager::LanguageIndex(),
                card.cardDataIndex,
                kAnyUses,
                card.isDummy,
                card.isSeal,
                card.isVolatileze,
                card.faction};
    UI_KeywordDesc_Manager* keywords = face.actionDesc.UI_KeywordDesc_Manager.Get();
    const engine::Object* owner = keywords ? &keywords->GetObject() : nullptr;
    auto& texts = FaceTexts();
    auto it = texts.find(key);
    if (it == texts.end()) {
        key.useCount = card.UseCount;
        it = texts.find(key);
    }
    if (it != texts.end() && it->second.reads.Holds(owner)) {
        if (keywords) {
            keywords->actionDesc = &face.actionDesc;
            keywords->Init(false);
            keywords->SetEntries(it->second.keywords);
        }
        return it->second;
    }
    if (it != texts.end()) texts.erase(it); // built again below, under the key the new text needs
    // Built aside, then kept under its key.
    FaceText& text = Scratch();
    ++Card::textsBuilt;
    const StringData_Manager& strings = DataManager::StringData_Manager();
    const long useCountReads = ActionDesc::useCountReads;
    {
        LiveReadLog::Recording recording(text.reads, owner);
        text.name = strings.GetString(StringType::CardName, row.index, nullptr);
        text.type = strings.GetString(StringType::Keyword, KelmDefine::ToString(row.cardType), nullptr);
        text.desc = face.actionDesc.Init(card, false);
        if (keywords)
            text.keywords = keywords->keywordInfoList;
        else
            text.keywords.clear();
    }
    key.useCount = ActionDesc::useCountReads != useCountReads ? card.UseCount : kAnyUses;
    if (texts.size() >= kMaxFaceTexts) texts.clear();
    return texts.insert_or_assign(key, std::move(text)).first->second;
}

} // namespace

void Card::Init(const BattleCard& battleCard) {
    battleCard_ = battleCard;
    const CardData& row = DataManager::CardData_Manager().GetCardData(battleCard_.cardDataIndex);
    const StringData_Manager& strings = DataManager::StringData_Manager();

    if (engine::SpriteWidget* board = sprite_Board.Get()) {
        board->SetEnabled(true);
        board->spriteName = "Card_" + KelmDefine::ToString(row.job);
    }
    if (engine::SpriteWidget* image = sprite_Image.Get()) {
        if (row.atlasIndex >= 0 && row.atlasIndex < static_cast<int>(imageAtlasList.size()))
            image->atlas = imageAtlasList[static_cast<size_t>(row.atlasIndex)];
        image->spriteName = row.image;
    }
    // The plate depends on the grade only: the Attack set serves every card type.
    if (engine::SpriteWidget* plate = sprite_Name.Get())
        plate->spriteName = KelmDefine::ToString(CardType::Attack) + "_Name_" + std::to_string(row.cardGrade);

    const bool noCost = row.isUnuse || row.manaType == ManaType::NeedNot || row.cardType == CardType::Power ||
                        row.cardType == CardType::Stat;
    if (engine::SpriteWidget* cost = sprite_Cost.Get()) cost->SetAlpha(noCost ? 0 : 1);
    if (engine::Label* costLabel = label_Cost.Get()) {
        if (!noCost) {
            costLabel->color = UIData::SetColor(UIData::LabelColor::Normal);
            if (row.manaType == ManaType::MinusRealDamageCount) {
                const bool inBattle = GameManager::gameState == KelmDefine::GameState::Battle &&
                                      BattleUIHooks::isBattleRunning();
                battleCard_.turnMana = inBattle ? BattleCard::MinusRealDamageCost(
                                                      battleCard_.mana, BattleUIHooks::heroRealDamageCount())
                                                : battleCard_.mana;
                costLabel->SetText(std::to_string(battleCard_.turnMana));
            } else if (row.manaType == ManaType::Unlimited) {
                costLabel->SetText("X");
            } else {
                costLabel->SetText(std::to_string(battleCard_.turnMana));
            }
        }
    }

    // The texts come after the cost: the text shows the instance as the cost leaves it.
    engine::Label* desc = label_Desc.Get();
    const FaceText* text = desc ? &TextsOf(*this, row) : nullptr;
    if (engine::Label* name = label_Name.Get()) {
        if (nameSize_ <= 0) nameSize_ = name->FontSize();
        if (text)
            name->AssignText(text->name);
        else
            name->SetText(strings.GetString(StringType::CardName, row.index, nullptr));
        FitLabel(*name, nameSize_, kMinNameSize, name->MaxWidth(), name->height);
    }
    if (engine::Label* type = label_CardType.Get()) {
        if (text)
            type->AssignText(text->type);
        else
            type->SetText(
                strings.GetString(StringType::Keyword, KelmDefine::ToString(row.cardType), nullptr));
    }
    if (desc) {
        if (descSize_ <= 0) descSize_ = desc->FontSize();
        desc->AssignText(text->desc);
        FitLabel(*desc, descSize_, kMinDescSize, 0, desc->height);
    }

    engine::Object& self = GetObject();
    self.SetActive(false);
    self.SetActive(true);
}

void Card::FitText(engine::Label& label, float size, float minSize, float maxWidth, float maxHeight) {
    FitLabel(label, size, minSize, maxWidth, maxHeight);
}

void Card::PlaySound(KelmDefine::CardSound cardSound) {
    auto i = static_cast<size_t>(cardSound);
    engine::AudioSource* source = audioSource.Get();
    if (!source || i >= audioClipList.size() || !audioClipList[i]) return;
    source->SetClip(audioClipList[i]);
    source->Play();
}

void Card::RenewCost(const BattleCard& battleCard) {
    if (battleCard.cardDataIndex != battleCard_.cardDataIndex) return;
    const CardData& row = DataManager::CardData_Manager().GetCardData(battleCard_.cardDataIndex);
    // "X" and a cost worked out from the hero's hits are what Init writes; no number is shown for
    // cards without a cost.
    if (row.isUnuse || row.manaType == ManaType::NeedNot || row.manaType == ManaType::Unlimited ||
        row.manaType == ManaType::MinusRealDamageCount || row.cardType == CardType::Power ||
        row.cardType == CardType::Stat)
        return;
    // The text stays: it never shows the cost.
    battleCard_.mana = battleCard.mana;
    battleCard_.turnMana = battleCard.turnMana;
    engine::Label* costLabel = label_Cost.Get();
    if (!costLabel) return;
    std::string cost = std::to_string(battleCard_.turnMana);
    if (costLabel->Text() != cost) costLabel->SetText(cost);
}

void Card::LayOut() const {
    for (const auto* label : {&label_Name, &label_Desc, &label_CardType, &label_Cost})
        if (const engine::Label* l = label->Get()) (void)l->Layout();
}
