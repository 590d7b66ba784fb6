/*
 * Shows the floating "name count" text of a power just gained, then returns itself to its pool.
 * Names come from a cache shared by all pop-ups, which KeepPowerNames fills from the power table
 * and PowerName reads. ReserveRoom gives the strings their capacity ahead of time, so that Init
 * can usually write without allocating. Init then picks colour and sound, starts the fade and the
 * growth, and lets the end of the growth push the view back.
 */
#include "game/battle_ui/UI_Battle_AddPower.h"

#include <charconv>
#include <unordered_map>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TweenAlpha.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

namespace {
// Power image names run to 18 bytes; a power's name in any of the three languages and its count
// fit in the text's room.
constexpr size_t kImageRoom = 32;
constexpr size_t kTextRoom = 96;

// The names are valid only for the language and data generation stored beside them; a change in
// either one makes KeepPowerNames rebuild the map.
struct KeptNames {
    bool built = false;
    int language = -1;
    unsigned generation = 0;
    std::unordered_map<int, std::string> byPower;
};

KeptNames& Names() {
    static KeptNames names;
    return names;
}
} // namespace

// Cheap to call repeatedly: it returns at once while language and generation still match. A
// rebuild clears the map, which ends the life of every reference PowerName has given out.
void UI_Battle_AddPower::KeepPowerNames() {
    KeptNames& kept = Names();
    const int language = DataManager::LanguageIndex();
    const unsigned generation = DataManager::Generation();
    if (kept.built && kept.language == language && kept.generation == generation) return;
    const StringData_Manager& strings = DataManager::StringData_Manager();
    kept.byPower.clear();
    for (const PowerData& row : DataManager::PowerData_Manager().powerDataList)
        kept.byPower.insert_or_assign(
            row.index, strings.GetString(KelmDefine::StringType::PowerName, row.index, nullptr));
    kept.built = true;
    kept.language = language;
    kept.generation = generation;
}

// The reference points into the cache, so use or copy it before the next rebuild. Adding another
// name does not disturb it, as unordered_map keeps its elements in place.
const std::string& UI_Battle_AddPower::PowerName(int powerIndex) {
    KeepPowerNames();
    KeptNames& kept = Names();
    auto it = kept.byPower.find(powerIndex);
    if (it == kept.byPower.end()) // no row of the table: its error line, kept as well
        it = kept.byPower
                 .emplace(powerIndex, DataManager::StringData_Manager().GetString(
                                          KelmDefine::StringType::PowerName, powerIndex, nullptr))
                 .first;
    return it->second;
}

void UI_Battle_AddPower::ReserveRoom() {
    text.reserve(kTextRoom);
    if (auto* icon = sprite_Icon.Get()) icon->spriteName.reserve(kImageRoom);
    if (auto* label = label_Name.Get()) label->ReserveText(kTextRoom);
}

void UI_Battle_AddPower::Init(const PowerData& powerData, int lifeCount, engine::Object* transform_parent) {
    engine::Object& self = GetObject();
    if (transform_parent) self.SetParent(transform_parent, false);
    // The fade is stopped while the contents change and started again from full alpha further
    // down.
    if (auto* fade = tweenAlpha.Get()) fade->SetEnabled(false);
    if (auto* icon = sprite_Icon.Get()) icon->spriteName = powerData.image;
    const std::string& name = PowerName(powerData.index);
    using KelmDefine::PowerType;
    // A Stat power is judged by the sign of its count: 2 is green with clip 0, -2 is red with clip
    // 1. Buff and DeBuff ignore the count here.
    bool good =
        powerData.powerType == PowerType::Buff || (powerData.powerType == PowerType::Stat && lifeCount > 0);
    bool bad =
        powerData.powerType == PowerType::DeBuff || (powerData.powerType == PowerType::Stat && lifeCount < 0);
    if (good || bad) {
        isDebuffLook = bad;
        if (auto* label = label_Name.Get())
            label->color = UIData::SetColor(bad ? UIData::LabelColor::Red : UIData::LabelColor::Green);
        if (auto* source = audioSource.Get()) {
            size_t clip = bad ? 1 : 0;
            if (clip < audioClips.size()) source->SetClip(audioClips[clip]);
        }
    }
    if (auto* source = audioSource.Get()) source->Play();
    // Written into the text's own room: "name" or "name count".
    text.assign(name);
    if (lifeCount != 0) {
        // Sixteen characters hold any 32-bit int, as the longest, -2147483648, takes 11. to_chars
        // adds no terminator, so the end pointer bounds the append.
        char digits[16];
        auto end = std::to_chars(digits, digits + sizeof digits, lifeCount).ptr;
        text += ' ';
        text.append(digits, end);
    }
    if (auto* label = label_Name.Get()) label->AssignText(text); // into the label's own room
    if (auto* fade = tweenAlpha.Get()) {
        fade->SetEnabled(true);
        fade->from = 1;
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    // The last use ended at scale 2, so the size is reset before growing again.
    self.transform.localScale = {1, 1, 1};
    engine::Ref<UI_Battle_AddPower> ref(this);
    // The callback holds a Ref instead of this and checks it, because the pop-up may be gone
    // before the 0.8 seconds are over.
    engine::Tween::Scale(self.transform, 2.f, 0.8f).OnComplete([ref] {
        if (auto* view = ref.Get()) view->PushObject();
    });
}

void UI_Battle_AddPower::MovePos(float posY) {
    // Ends the earlier move first; otherwise two tweens would set the same y at once.
    tweener_Move.Kill();
    tweener_Move = engine::Tween::MoveLocalY(GetTransform(), posY, 0.2f);
}
