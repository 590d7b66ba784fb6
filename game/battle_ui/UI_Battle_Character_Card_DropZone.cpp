#include "game/battle_ui/UI_Battle_Character_Card_DropZone.h"

#include <algorithm>
#include <array>

#include "engine/core/Templates.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/WidgetBounds.h"
#include "engine/world/FigureRig.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/Action_Manager.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/BattleCharacter_Manager.h"
#include "game/battle_ui/BattleView.h"
#include "game/battle_ui/UI_Battle_Action.h"
#include "game/battle_ui/UI_Battle_BuffDesc_Manager.h"
#include "game/battle_ui/UI_Battle_CharacterInfo.h"
#include "game/battle_ui/UI_Battle_Character_Card_DropZone_Manager.h"
#include "game/battle_ui/UI_Battle_HP.h"
#include "game/battle_ui/UI_Battle_Manager.h"
#include "game/battle_ui/UI_Battle_TargetIcon_Manager.h"

namespace {

UI_Battle_Action* MakeWidget(const std::string& path, engine::Object& parent, const char* name,
                             engine::Vec3 at) {
    if (path.empty() || !engine::Templates::Exists(path)) return nullptr;
    engine::Object* o = engine::Templates::Instantiate(path, &parent);
    o->SetName(name);
    o->transform.localPosition = at;
    auto* widget = o->GetComponentInChildren<UI_Battle_Action>(true);
    if (widget) {
        widget->DisShow();
        engine::Tween::Prepare(widget->GetObject()); // its pop-in scale, shown in a drag
        // Its number is laid out once now, hidden: the first drag over its fighter places it by
        // its shown size, which would make the number's lines in the middle of the drag.
        if (engine::Label* number = widget->label_Action.Get()) {
            const std::string shown = number->Text();
            number->AssignText("0");
            (void)number->Layout();
            number->AssignText(shown);
        }
    }
    return widget;
}

using engine::FigurePart;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

Rect Grown(Rect r, Vec2 by) {
    return Rect::FromMinMax(r.Min() - by, r.Max() + by);
}

void Add(Rect& box, bool& any, Vec2 p) {
    box = any ? box.Encapsulate(p) : Rect(p.x, p.y, 0, 0);
    any = true;
}

// The box in `space`'s units around the figure's parts `first` to `last` (in drawing order), as the
// figure stands once in its place: a fighter still walking in is measured where it will stop.
bool FigureBox(const BattleCharacter& c, const engine::Transform& space, FigurePart first, FigurePart last,
               Rect& out) {
    const engine::FigureRig* rig = c.character.Get();
    if (!rig || !c.GetObject().ActiveInHierarchy()) return false;
    const engine::Transform& t = c.GetTransform();
    const engine::Object* spot = c.GetObject().Parent();
    const Vec3 shift =
        spot ? spot->transform.TransformPoint({0, t.localPosition.y, t.localPosition.z}) - t.Position()
             : Vec3{};
    Rect box;
    bool any = false;
    for (int i = static_cast<int>(first); i <= static_cast<int>(last); ++i) {
        const engine::SpriteRenderer* r = rig->Part(static_cast<FigurePart>(i));
        if (!r || !r->sprite || r->color.a <= 0.001f || !r->IsActiveAndEnabled()) continue;
        const engine::Transform& rt = r->GetTransform();
        const Vec2 half = r->size * 0.5f;
        for (Vec2 corner :
             {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}}) {
            const Vec3 ui = BattleView::ToUI(rt.TransformPoint({corner.x, corner.y, 0}) + shift);
            const Vec3 p = space.InverseTransformPoint(ui);
            Add(box, any, {p.x, p.y});
        }
    }
    if (any) out = box;
    return any;
}

// A box on the screen (UI world units) in `space`'s units.
Rect InSpace(const engine::Transform& space, Rect world) {
    const Vec3 a = space.InverseTransformPoint({world.x, world.y, 0});
    const Vec3 b = space.InverseTransformPoint({world.Max().x, world.Max().y, 0});
    return Rect::FromMinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                            {std::max(a.x, b.x), std::max(a.y, b.y)});
}

// What the intent must leave in view besides its own fighter's head: every other fighter's figure
// and HP bar (with its armour badge and power icons), and the other enemies' intents.
struct Obstacles {
    std::array<Rect,
               2 * (BattleCharacter_Manager::PlayerSlotCount + BattleCharacter_Manager::EnemySlotCount) +
                   BattleCharacter_Manager::EnemySlotCount>
        boxes{};
    size_t count = 0;

    void AddFighter(const BattleCharacter& c, const engine::Transform& space) {
        Rect box;
        if (count < boxes.size() &&
            FigureBox(c, space, FigurePart::SecondaryWeapon, FigurePart::PrimaryWeapon, box))
            boxes[count++] = box;
        if (const UI_Battle_HP* bar = c.UI_Battle_HP.Get();
            bar && count < boxes.size() && engine::ShownBounds(bar->GetObject(), box))
            boxes[count++] = InSpace(space, box);
    }
    void AddIntent(const UI_Battle_Action& intent, const engine::Transform& space) {
        Rect box;
        if (intent.shown && count < boxes.size() && engine::ShownBounds(intent.GetObject(), box))
            boxes[count++] = InSpace(space, box);
    }
    bool Hit(Rect r) const {
        for (size_t i = 0; i < count; ++i)
            if (boxes[i].Overlaps(r)) return true;
        return false;
    }
};

} // namespace

void UI_Battle_Character_Card_DropZone::Init(::BattleCharacter* character) {
    BattleCharacter = character;
    if (auto* preview = Battle_Action.Get()) preview->DisShow();
    if (character && character->IsEnemy()) {
        if (auto* intent = MyAction.Get()) intent->DisShow();
    }
}

void UI_Battle_Character_Card_DropZone::SetPos(engine::Vec3 startPos, engine::Vec3 endPos,
                                               float moveDuration) {
    engine::Object& self = GetObject();
    self.transform.SetPosition(startPos);
    self.SetActive(true);
    engine::Ref<UI_Battle_Character_Card_DropZone> ref(this);
    engine::Tween::Move(self.transform, endPos, moveDuration).OnComplete([ref] {
        if (auto* zone = ref.Get()) zone->Arrive();
    });
}

void UI_Battle_Character_Card_DropZone::Arrive() {
    if (!Battle_Action) {
        Battle_Action = MakeWidget(template_BattleAction, GetObject(), "Target Action", PreviewAt);
        // Over the held card, where it stays (a zone's fighters always stand in its place).
        engine::Object* top = UI_Battle_Manager::TopPanel();
        if (UI_Battle_Action* preview = Battle_Action.Get(); preview && top) {
            engine::Transform& t = preview->GetTransform();
            engine::Vec3 at = t.Position();
            preview->GetObject().SetParent(top, true);
            t.SetPosition({at.x, at.y, 0});
        }
    }
    ::BattleCharacter* character = BattleCharacter.Get();
    if (character && character->IsEnemy()) {
        if (!MyAction) {
            MyAction = MakeWidget(template_MyAction, GetObject(), "My Action", {-25, 180, 0});
            if (UI_Battle_Action* intent = MyAction.Get()) {
                if (auto* touch = intent->GetObject().GetComponentInChildren<UI_Battle_CharacterInfo>(true)) {
                    touch->UI_Battle_Character_Card_DropZone = this;
                    intentTouch_ = touch->GetObject().GetComponent<engine::Widget>();
                }
            }
        } else
            MyAction->DisShow();
        // Every arrival may bring a fighter beside another's intent (a boss calling its minions).
        PlaceIntents();
        if (auto* icons = UI_Battle_TargetIcon_Manager::Icons(character->SpawnIndex))
            icons->SetPos(character->SpawnIndex);
    }
}

void UI_Battle_Character_Card_DropZone::PlaceIntents() {
    auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get();
    if (!zones) return;
    for (const auto& ref : zones->EnemyCardDropZoneList)
        if (auto* zone = ref.Get()) zone->intentPlaced_ = false;
    // Every intent that fits over its head takes that place first, then the others go beside
    // their heads around them.
    for (bool aboveOnly : {true, false}) {
        for (const auto& ref : zones->EnemyCardDropZoneList)
            if (auto* zone = ref.Get(); zone && !zone->intentPlaced_) zone->TryPlaceIntent(aboveOnly);
    }
}

void UI_Battle_Character_Card_DropZone::PlaceIntent() {
    TryPlaceIntent(false);
}

bool UI_Battle_Character_Card_DropZone::TryPlaceIntent(bool aboveOnly) {
    UI_Battle_Action* intent = MyAction.Get();
    ::BattleCharacter* character = BattleCharacter.Get();
    // A hidden intent keeps its place and is placed again when it is shown.
    if (!intent || !intent->shown || !character || !character->IsEnemy() ||
        !GetObject().ActiveInHierarchy()) {
        intentPlaced_ = true;
        return true;
    }
    const engine::Transform& space = GetTransform();
    engine::Transform& placed = intent->GetTransform();
    // The footprint is what the intent shows (its marks and number, which change with every
    // intent), in its own space, with half the gap around it.
    Rect shown, head;
    if (!engine::ShownLocalBounds(intent->GetObject(), shown) ||
        !FigureBox(*character, space, FigurePart::Ears, FigurePart::Helmet, head)) {
        placed.localPosition = {-25, 180, 0};
        intentPlaced_ = true;
        return true;
    }
    const Rect own = Grown(shown, {IntentGap / 2, IntentGap / 2});
    // Its tap area covers that footprint, so a tap between two intents reaches the nearer one.
    if (intentTouch_) {
        intentTouch_->SetSize({own.width, own.height});
        intentTouch_->GetTransform().localPosition = {own.Center().x, own.Center().y, 0};
    }
    Obstacles others;
    auto addAll = [&](const auto& list) {
        for (const auto& ref : list)
            if (const ::BattleCharacter* c = ref.Get(); c && c != character && !c->isDead)
                others.AddFighter(*c, space);
    };
    if (auto* fighters = BattleCharacter_Manager::instance.Get()) {
        addAll(fighters->PlayerCharacterList);
        addAll(fighters->EnemyCharacterList);
    }
    if (auto* zones = UI_Battle_Character_Card_DropZone_Manager::instance.Get()) {
        for (const auto& ref : zones->EnemyCardDropZoneList) {
            const UI_Battle_Character_Card_DropZone* zone = ref.Get();
            const UI_Battle_Action* other = zone ? zone->MyAction.Get() : nullptr;
            if (zone && zone != this && zone->intentPlaced_ && other && zone->GetObject().ActiveInHierarchy())
                others.AddIntent(*other, space);
        }
    }
    float top = head.Max().y + 1000;
    if (engine::UIRoot* root = engine::UIRoot::Main())
        top = space.InverseTransformPoint(root->GetTransform().TransformPoint({0, TopBarBottom, 0})).y;
    // The intent's origin that puts its footprint's lower-left corner at `corner`.
    auto originFor = [&](Vec2 corner) { return Vec2{corner.x - own.x, corner.y - own.y}; };
    auto fits = [&](Vec2 origin) {
        const Rect r(own.x + origin.x, own.y + origin.y, own.width, own.height);
        return r.Max().y <= top && !r.Overlaps(head) && !others.Hit(r);
    };
    const Vec2 above = originFor({head.Center().x - own.width / 2, head.Max().y + 1});
    // Beside the head, level with it but under the top bar; first on the side towards the middle
    // of the screen, away from the edge.
    const float besideY = std::min(head.Center().y - own.height / 2, top - own.height);
    const Vec2 left = originFor({head.x - own.width - 1, besideY});
    const Vec2 right = originFor({head.Max().x + 1, besideY});
    const bool towardsLeft = space.Position().x > 0;
    const std::array<Vec2, 3> places{above, towardsLeft ? left : right, towardsLeft ? right : left};
    for (size_t i = 0; i < (aboveOnly ? 1 : places.size()); ++i) {
        if (fits(places[i])) {
            placed.localPosition = {places[i].x, places[i].y, 0};
            intentPlaced_ = true;
            return true;
        }
    }
    if (aboveOnly) return false;
    // Nowhere clear: over the head, under the top bar.
    placed.localPosition = {above.x, std::min(above.y, top - own.height - own.y), 0};
    intentPlaced_ = true;
    return true;
}

void UI_Battle_Character_Card_DropZone::SetActive(bool isSelect) {
    if (auto* s = sprite_Select.Get()) s->SetAlpha(isSelect ? 1.f : 0.f);
    if (isSelect) {
        if (auto* pulse = tweenScale.Get()) {
            pulse->ResetToBeginning();
            pulse->PlayForward();
        }
    }
    isActive = isSelect;
}

void UI_Battle_Character_Card_DropZone::SetAction(const BattleCard& battleCard) {
    auto* preview = Battle_Action.Get();
    if (!preview) return;
    Action_Manager* am = Action_Manager::instance.Get();
    preview->Init(battleCard, am ? am->currentActionCharacter.Get() : nullptr, BattleCharacter.Get());
}

void UI_Battle_Character_Card_DropZone::ShowBuffDesc() {
    ::BattleCharacter* character = BattleCharacter.Get();
    if (!character) return;
    if (!character->IsEnemy() && character->ui_Battle_BuffList.empty()) return;
    if (auto* descs = UI_Battle_BuffDesc_Manager::instance.Get()) descs->ShowFighterDesc(*this);
}
