// Equipment positions and dressing the hero's figure with what it wears.
#include <string>

#include "engine/world/FigureRig.h"
#include "game/data/CharacterData_Manager.h"
#include "game/data/DataError.h"
#include "game/data/DataManager.h"
#include "game/data/EquipData_Manager.h"
#include "game/data/PlayerData.h"

using namespace KelmDefine;

namespace {

// The unequipped look: the figure template of the run's first hero.
const engine::FigureLook& DefaultLook() {
    // Looked up afresh on each call, so the look follows the current run without any reset.
    const auto& heroes = DataManager::playerData.HaveCharacterList;
    // Must come before heroes[0], which an empty list does not have.
    if (heroes.empty()) throw DataError("EquipData_Manager: the run has no hero, so no default look");
    const CharacterData& row =
        DataManager::CharacterData_Manager().GetCharacterData(heroes[0].characterDataIndex);
    // The row's model follows the root directly, where GetCharacter joins a folder and a model.
    return engine::FigureRig::TemplateLook("Characters/" + row.model);
}

} // namespace

// The positions an item may take, in the order to try them: a helmet gives {0}, a one-handed item
// {3, 4}, and a slot without a case an empty list.
std::vector<int> EquipData_Manager::GetSlotIndex(EquipSlot equipSlot) {
    switch (equipSlot) {
    case EquipSlot::Helmet:
        return {0};
    case EquipSlot::Body:
        return {1};
    case EquipSlot::Cape:
        return {2};
    // Hand items try the main hand first.
    case EquipSlot::Hand_Right:
    case EquipSlot::Hand_Left:
    case EquipSlot::OneHand:
    case EquipSlot::TwoHand:
        return {3, 4};
    default:
        return {};
    }
}

std::string EquipData_Manager::GetSlotIcon(EquipSlot equipSlot) {
    switch (equipSlot) {
    case EquipSlot::Body:
        return "ItemSlot_Armor";
    case EquipSlot::Cape:
        return "ItemSlot_Cape";
    case EquipSlot::OneHand:
        return "ItemSlot_OneHand";
    case EquipSlot::TwoHand:
        return "ItemSlot_TwoHand";
    default:
        return "ItemSlot_Helmet";
    }
}

// Grades 1 and 2 have frames of their own; any other number, 0 and negatives included, gets the
// default one.
std::string EquipData_Manager::GetSlotGrade(int i) {
    switch (i) {
    case 1:
        return "skill_frame_blue";
    case 2:
        return "skill_frame_yellow";
    default:
        return "skill_frame_sliver";
    }
}

const engine::FigureLook& EquipData_Manager::GetCharacter(const std::string& folder,
                                                          const std::string& model) {
    return engine::FigureRig::TemplateLook("Characters/" + folder + "/" + model);
}

// Finds the look of the item's figure template and hands it to the overload below, which takes
// from it only the piece for that slot.
void EquipData_Manager::EquipItem(engine::FigureRig& target, const EquipData& equipData,
                                  EquipSlot equipSlot) {
    EquipItem(target, GetCharacter(equipData.folder, equipData.model), equipSlot);
}

void EquipData_Manager::EquipItem(engine::FigureRig& target, const engine::FigureLook& source,
                                  EquipSlot equipSlot) {
    // The slot is read by number, as a position from 0 to 4. Any other value leaves the figure as
    // it is.
    switch (static_cast<int>(equipSlot)) {
    case 0:
        target.EquipHelmet(source.helmet);
        return;
    case 1:
        target.EquipArmour(source.armour);
        return;
    case 2:
        target.EquipCape(source.cape);
        return;
    case 3: {
        // The default look's weapon stands for an empty hand. Sprites are compared by address, so
        // this relies on equal weapons sharing one sprite.
        const engine::FigureLook& fallback = DefaultLook();
        // With no second weapon the new one is held alone, and the source's kind decides whether
        // it is two-handed. Otherwise only the main hand changes and the second weapon is passed
        // back in.
        if (!target.SecondaryWeapon()) {
            target.EquipMeleeWeapon(source.primaryWeapon, source.weaponKind == engine::WeaponKind::TwoHanded);
        } else {
            // The default weapon in the main hand means an empty main hand beside a held second one.
            const engine::Sprite* primary =
                source.primaryWeapon == fallback.primaryWeapon ? nullptr : source.primaryWeapon;
            target.EquipPairedMeleeWeapons(primary, target.SecondaryWeapon());
        }
        return;
    }
    case 4: {
        const engine::FigureLook& fallback = DefaultLook();
        // A main hand showing the default weapon counts as empty, so the new item is held in the
        // left hand alone. It is read from primaryWeapon, since a template carries its item there
        // for either hand.
        if (target.PrimaryWeapon() == fallback.primaryWeapon) {
            target.EquipPairedMeleeWeapons(nullptr, source.primaryWeapon);
        } else if (source.primaryWeapon == fallback.primaryWeapon) {
            // Taking off the left hand: back to the main-hand weapon alone.
            const engine::Sprite* primary =
                target.PrimaryWeapon() ? target.PrimaryWeapon() : source.primaryWeapon;
            // If the main hand was null, primary is the default weapon, which source holds in this
            // branch, so the hero does not end up with nothing. Kind() is read before the call
            // changes it.
            target.EquipMeleeWeapon(primary, target.Kind() == engine::WeaponKind::TwoHanded);
            target.ClearSecondaryWeapon();
        } else {
            // The main hand is passed back as it was, even when null; only the left changes.
            target.EquipPairedMeleeWeapons(target.PrimaryWeapon(), source.primaryWeapon);
        }
        return;
    }
    default:
        return;
    }
}

// Taking an item off is dressing with the default look: the source weapon then equals the
// fallback, which is how the hand cases of EquipItem recognise a removal.
void EquipData_Manager::SetDefault(engine::FigureRig& target, EquipSlot equipSlot) {
    EquipItem(target, DefaultLook(), equipSlot);
}
