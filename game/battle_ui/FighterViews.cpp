/*
 * Installs the BattleHooks slots through which battle code reaches a fighter's views on screen.
 * The slots capture nothing: they find a view at call time, through a manager's instance or a
 * reference kept on the character or power. A take slot must run first, since it stores the view
 * that later slots move, update and release. Where that view or manager is missing, a slot does
 * nothing or returns an empty value, so the rules can run with no screen. Fill sets all the groups
 * together, and EmptyUnlessHeld clears them together.
 */
#include "game/battle_ui/FighterViews.h"

#include <algorithm>

#include "engine/ui/Label.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleHooks.h"
#include "game/battle/BattlePower.h"
#include "game/battle_ui/BattleFX.h"
#include "game/battle_ui/BattleFX_Manager.h"
#include "game/battle_ui/BattleView.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_AddPower.h"
#include "game/battle_ui/UI_Battle_Buff.h"
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"
#include "game/battle_ui/UI_Battle_Buff_Manager.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_HP_Manager.h"
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"
#include "game/battle_ui/UI_DamageHUD.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"

namespace {

using H = BattleHooks;

// The intent widget hangs on the enemy's drop zone, so takeDropZone has to have stored a zone
// first. Null covers both a missing zone and a zone without the widget.
UI_Battle_Action* Intent(BattleCharacter& enemy) {
    auto* zone = enemy.UI_Battle_Character_Card_DropZone.Get();
    return zone ? zone->MyAction.Get() : nullptr;
}

// takeHPBar stores the bar on the character before Init runs, and the other slots here go through
// that stored reference. A fighter without a bar makes them do nothing or return nullopt.
void FillHPBar() {
    H::takeHPBar = [](BattleCharacter& c) {
        auto* pool = UI_Battle_HP_Manager::instance.Get();
        if (!pool) return;
        engine::Object* view = BattleView::Take(*pool, UI_Battle_HP_Manager::PoolHPBar);
        auto* bar = view->GetComponent<UI_Battle_HP>();
        if (!bar) return;
        c.UI_Battle_HP = bar;
        bar->Init(&c);
    };
    H::releaseHPBar = [](BattleCharacter& c) {
        if (auto* bar = c.UI_Battle_HP.Get()) bar->PushObject();
    };
    // The views slide from where the fighter stands now to where its parent stands, both turned
    // into UI positions. A fighter without a parent slides to the world origin. Bar and drop zone
    // get the same start, end and duration, which keeps them together on the way.
    H::moveInFighterViews = [](BattleCharacter& c, float duration) {
        engine::Vec3 start = BattleView::ToUI(c.GetTransform().Position());
        engine::Object* parent = c.GetObject().Parent();
        engine::Vec3 end = BattleView::ToUI(parent ? parent->transform.Position() : engine::Vec3{});
        if (auto* bar = c.UI_Battle_HP.Get()) bar->SetPos(start, end, duration);
        if (auto* zone = c.UI_Battle_Character_Card_DropZone.Get()) zone->SetPos(start, end, duration);
    };
    // ShowArmor is a routine and runs on the bar itself. setArmorShown below is the direct way,
    // with no routine.
    H::showArmor = [](BattleCharacter& c, int armor) {
        if (auto* bar = c.UI_Battle_HP.Get()) bar->StartRoutine(bar->ShowArmor(armor));
    };
    H::setArmorShown = [](BattleCharacter& c, int armor) {
        if (auto* bar = c.UI_Battle_HP.Get()) {
            bar->SetArmorLabel(armor);
            // Only zero touches the alpha. Setting 5 changes the label and leaves the visibility
            // as it was, so this slot does not reveal hidden armour.
            if (armor == 0) bar->SetArmorAlpha(0);
        }
    };
    // The handle lets the caller follow the removal routine. Nullopt means that no routine was
    // started, so there is nothing to wait for.
    H::removeArmorShown = [](BattleCharacter& c) -> std::optional<engine::RoutineHandle> {
        if (auto* bar = c.UI_Battle_HP.Get()) return bar->StartRoutine(bar->RemoveArmor());
        return std::nullopt;
    };
    H::showHPChange = [](BattleCharacter& c, int damage) {
        if (auto* bar = c.UI_Battle_HP.Get()) bar->UpdateHP(damage);
    };
    H::hpBarPosition = [](BattleCharacter& c) -> std::optional<engine::Vec3> {
        if (auto* bar = c.UI_Battle_HP.Get()) return bar->GetTransform().Position();
        return std::nullopt;
    };
}

void FillHitsAndEffects() {
    H::showHit = [](BattleCharacter& c, int value) {
        auto* huds = UI_DamageHUD_Manager::instance.Get();
        if (!huds) return;
        // The taken object may lack the HUD component, hence the second check. Init gets the
        // number and the fighter here, while showGuard uses the overload that takes a transform
        // and a side flag and shows no value.
        if (auto* hud =
                BattleView::Take(*huds, UI_DamageHUD_Manager::PoolDamageHUD)->GetComponent<UI_DamageHUD>())
            hud->Init(value, &c);
    };
    H::showGuard = [](BattleCharacter& c) {
        auto* huds = UI_DamageHUD_Manager::instance.Get();
        if (!huds) return;
        if (auto* hud =
                BattleView::Take(*huds, UI_DamageHUD_Manager::PoolDamageHUD)->GetComponent<UI_DamageHUD>())
            hud->Init(c.GetTransform(), !c.IsEnemy());
    };
    H::playEffect = [](BattleCharacter& c, const std::string& fxName) {
        auto* fxs = BattleFX_Manager::instance.Get();
        if (!fxs) return;
        // Take may give null for an effect name, and then nothing plays. The flag tells Init
        // whether the holder is an enemy; playFieldEffect has no fighter to ask and passes false.
        if (BattleFX* fx = fxs->Take(fxName)) fx->Init(&c.GetObject(), c.IsEnemy());
    };
    H::returnEffects = [](engine::Object& holder) { BattleFX::ReturnAllUnder(holder); };
    H::playFieldEffect = [](engine::Object& parent, const std::string& fxName) {
        auto* fxs = BattleFX_Manager::instance.Get();
        if (!fxs) return;
        if (BattleFX* fx = fxs->Take(fxName)) fx->Init(&parent, false);
    };
}

void FillPowerIcons() {
    // Only stores the icon on the power. It is neither tied to a fighter nor filled until
    // addPowerIcon and updatePowerIcon run, and with no pool the power's reference stays
    // unchanged.
    H::takePowerIcon = [](BattlePower& power) {
        if (auto* pool = UI_Battle_Buff_Manager::instance.Get())
            power.UI_Battle_Buff =
                BattleView::Take(*pool, UI_Battle_Buff_Manager::PoolBuff)->GetComponent<UI_Battle_Buff>();
    };
    H::powerIcon = [](BattlePower& power) { return power.UI_Battle_Buff.Get(); };
    H::addPowerIcon = [](BattleCharacter& c, UI_Battle_Buff& icon) {
        // The owner is set before the bar attaches the icon, and it is set even when the fighter
        // has no bar. The drop zone passed on below may be null.
        icon.battleCharacter = &c;
        if (auto* bar = c.UI_Battle_HP.Get()) {
            bar->AttachBuff(icon);
            bar->SetCharacterInfo(c.UI_Battle_Character_Card_DropZone.Get());
        }
    };
    H::updatePowerIcon = [](BattlePower& power) {
        // shared_from_this needs the power to be owned by a shared_ptr already; calling this for a
        // power on the stack or from a constructor would throw.
        if (auto* icon = power.UI_Battle_Buff.Get()) icon->Init(power.shared_from_this());
    };
    H::releasePowerIcon = [](BattleCharacter& c, BattlePower& power) {
        auto* icon = power.UI_Battle_Buff.Get();
        if (!icon) return;
        engine::Ref<UI_Battle_Buff> ref(icon);
        // The icon leaves the fighter's list before it goes back to the pool, so the list does not
        // keep an icon that another power may take. An icon that was not listed is still unlinked
        // and returned.
        auto shown = std::find(c.ui_Battle_BuffList.begin(), c.ui_Battle_BuffList.end(), ref);
        if (shown != c.ui_Battle_BuffList.end()) c.ui_Battle_BuffList.erase(shown);
        icon->battlePower = nullptr; // the power may be given again as another
        icon->PushObject();
    };
    // Unlinks and returns each icon still alive, but erases nothing from the list, unlike
    // releasePowerIcon. The entries are still there afterwards.
    H::releasePowerIcons = [](BattleCharacter& c) {
        for (auto& ref : c.ui_Battle_BuffList) {
            if (auto* icon = ref.Get()) {
                icon->battlePower = nullptr;
                icon->PushObject();
            }
        }
    };
    H::layOutPowerIcons = [](BattleCharacter& c) {
        if (auto* bar = c.UI_Battle_HP.Get()) bar->RelayoutBuffs();
    };
    H::describeShownPowers = [](BattleCharacter& c) {
        auto* descs = UI_Battle_BuffDesc_Manager::instance.Get();
        if (!descs) return;
        for (auto& ref : c.ui_Battle_BuffList) {
            auto* icon = ref.Get();
            // The list can hold icons of other types and icons whose power link was cut; both are
            // skipped, as the dereference below needs a power.
            if (icon && icon->uiType == UI_Battle_Buff::UIType::Power && icon->battlePower)
                descs->AddPowerDesc(c, *icon->battlePower);
        }
    };
    H::showAddedPower = [](BattleCharacter& c, const PowerData& powerData, int lifeCount) {
        auto* pool = UI_Battle_Buff_Manager::instance.Get();
        if (!pool) return;
        // The pop-ups gone first: one back in the pool may be the one taken now, which must not be
        // listed twice.
        std::erase_if(c.addPowers, [](const engine::Ref<UI_Battle_AddPower>& r) {
            return !r || !r->GetObject().ActiveSelf();
        });
        auto* popup =
            BattleView::Take(*pool, UI_Battle_Buff_Manager::PoolAddPower)->GetComponent<UI_Battle_AddPower>();
        if (!popup) return;
        // The pop-up hangs on the drop zone's own anchor, or on the fighter's object when there is
        // no zone or no anchor in it.
        engine::Object* anchor = nullptr;
        if (auto* zone = c.UI_Battle_Character_Card_DropZone.Get()) anchor = zone->transform_AddPower.Get();
        popup->Init(powerData, lifeCount, anchor ? anchor : &c.GetObject());
        // Must follow Init, which re-parents the pop-up: the offset of 100 up is meant in the new
        // parent's space.
        popup->GetTransform().localPosition = {0, 100, 0};
        c.addPowers.push_back(popup);
    };
}

void FillZonesAndIntents() {
    H::takeDropZone = [](BattleCharacter& c) {
        // The zone is chosen by side and spawn index, so both must be set on the character before
        // this runs.
        if (auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get())
            c.UI_Battle_Character_Card_DropZone = zones->Zone(c.faction, c.SpawnIndex);
    };
    H::initDropZone = [](BattleCharacter& c) {
        if (auto* zone = c.UI_Battle_Character_Card_DropZone.Get()) zone->Init(&c);
    };
    H::hideDropZone = [](BattleCharacter& c) {
        if (auto* zone = c.UI_Battle_Character_Card_DropZone.Get()) zone->GetObject().SetActive(false);
    };
    H::dropZonePosition = [](BattleCharacter& c) -> std::optional<engine::Vec3> {
        if (auto* zone = c.UI_Battle_Character_Card_DropZone.Get()) return zone->GetTransform().Position();
        return std::nullopt;
    };
    H::initDropZones = [] {
        if (auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get()) zones->Init();
    };
    H::showIntent = [](BattleCharacter& enemy, const EnemyCardData& card, BattleCharacter* target,
                       const BattleCard* battleCard) {
        if (auto* intent = Intent(enemy)) {
            intent->InitEnemyAction(card, &enemy, target, battleCard);
            // A new intent has marks and a number of its own size.
            UI_Battle_Character_Card_DropZone::PlaceIntents();
        }
    };
    // Refreshes the number only; the icon marks stay as showIntent set them. All intents are
    // placed again only if the width changed. Without a label the count of characters stands in
    // for the width: "5" to "12" goes from 1 to 2 and places them, "12" to "15" stays at 2 and
    // does not.
    H::updateIntent = [](BattleCharacter& enemy, const ActionData& row, BattleCharacter* target,
                         const BattleCard* battleCard) {
        if (auto* intent = Intent(enemy)) {
            // A number of another width moves the intent's edge.
            auto width = [intent] {
                engine::Label* number = intent->label_Action.Get();
                return number ? number->MeasuredSize().x : static_cast<float>(intent->labelText.size());
            };
            const float before = width();
            // Has to sit between the two width calls, because it rewrites both the label and
            // labelText that they measure.
            intent->SetLabelAction(row, &enemy, target, battleCard);
            if (width() != before) UI_Battle_Character_Card_DropZone::PlaceIntents();
        }
    };
    H::hideIntent = [](BattleCharacter& enemy) {
        if (auto* intent = Intent(enemy)) intent->DisShow();
    };
    H::showTargetIcons = [](int enemySlot) {
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(enemySlot)) icons->GetObject().SetActive(true);
    };
    H::setTargetIcons = [](int enemySlot, const std::vector<BattleCharacter*>& targets) {
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(enemySlot)) {
            // Clears the icons of the previous targets first; otherwise a target dropped from the
            // list would keep its portrait.
            icons->DisShowAllIcon();
            icons->ShowTargetIcon(targets);
        }
    };
    H::hideTargetIcons = [](int enemySlot) {
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(enemySlot)) icons->DisShowAllIcon();
    };
}

// True when a manager of kind M other than the one going still has its instance. An empty instance
// counts as not held, and so does the going manager itself. Both pointers are compared as
// Component pointers, so they mean the same base object.
template <class M> bool HeldByOther(const engine::Component* going) {
    const M* m = M::instance.Get();
    return m && static_cast<const engine::Component*>(m) != going;
}

} // namespace

// Can be called again by each manager that starts: the slots are simply assigned anew.
void FighterViews::Fill() {
    FillHPBar();
    FillHitsAndEffects();
    FillPowerIcons();
    FillZonesAndIntents();
}

// One remaining manager is enough to keep all the slots. If the HP bar manager goes while the
// damage number manager stays, takeHPBar remains filled but finds no pool and returns. A new view
// manager that fills slots has to be added to this test, or its slots could be emptied while it is
// still in use.
void FighterViews::EmptyUnlessHeld(const engine::Component* going) {
    if (HeldByOther<UI_Battle_HP_Manager>(going) || HeldByOther<UI_Battle_Buff_Manager>(going) ||
        HeldByOther<UI_DamageHUD_Manager>(going) || HeldByOther<BattleFX_Manager>(going) ||
        HeldByOther<UI_Battle_Character_Card_DropZone_Manager>(going) ||
        HeldByOther<UI_Battle_TargetIcon_Manager>(going))
        return;
    BattleHooks::ResetFighterViews();
}
