/*
 * Fills a pooled label with a number or the guard text and floats it away from a fighter. Both
 * Init overloads set text and colour, then pass to MoveHud, which places the label, picks a partly
 * random path by type and starts the tweens. The end of the scale tween starts the wait that
 * returns the object to its pool.
 */
#include "game/battle_ui/UI_DamageHUD.h"

#include <cstdlib>

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenAlpha.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle_ui/BattleView.h"
#include "game/battle_ui/UI_DamageHUD_Manager.h"
#include "game/data/DataManager.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

std::string UI_DamageHUD::FormatNumber(long value) {
    std::string digits = std::to_string(std::labs(value));
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        // Counts the digits still to come; a comma follows when they form whole groups of three.
        // For 1234567, 6 are left after the 1 and 3 after the 4, giving 1,234,567.
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    return out;
}

// A negative value is healing: -250 reads 250 in green and takes the Heal path.
void UI_DamageHUD::Init(long value, BattleCharacter* battleCharacter) {
    text = FormatNumber(value);
    if (auto* label = label_Value.Get()) {
        label->SetText(text);
        label->color = UIData::SetColor(value < 0 ? UIData::LabelColor::Green : UIData::LabelColor::Red);
    }
    if (!battleCharacter) return;
    MoveHud(battleCharacter->GetTransform(), battleCharacter->IsEnemy(),
            value > 0 ? HudType::Damage : HudType::Heal);
}

void UI_DamageHUD::Init(engine::Transform& characterTransform, bool isRevers) {
    text = DataManager::StringData_Manager().GetString(KelmDefine::StringType::UI, 22, nullptr);
    if (auto* label = label_Value.Get()) {
        label->SetText(text);
        label->color = UIData::SetColor(UIData::LabelColor::Button_Blue);
    }
    MoveHud(characterTransform, isRevers, HudType::Guard);
}

void UI_DamageHUD::MoveHud(engine::Transform& characterTransform, bool isRevers, HudType type) {
    hudType = type;
    engine::Object& self = GetObject();
    if (auto* pool = UI_DamageHUD_Manager::instance.Get()) {
        if (engine::Object* parent = pool->ObjectParent.Get()) self.SetParent(parent, false);
    }
    self.transform.localScale = {1, 1, 1};
    if (auto* label = label_Value.Get()) label->depth = 20;
    self.transform.SetPosition(BattleView::ToUI(characterTransform.Position()));
    engine::Vec3 p = self.transform.localPosition;
    // The offset is applied in local space, after the world position is set; z is replaced, not
    // added to.
    self.transform.localPosition = {p.x + offSet.x, p.y + offSet.y, offSet.z};
    auto fade = [this] {
        if (auto* tw = tweenAlpha.Get()) {
            tw->ResetToBeginning();
            tw->PlayForward();
        }
    };
    fade();
    engine::Vec3 v;
    const engine::Vec3 up{0, 1, 0}, right{1, 0, 0};
    switch (type) {
    case HudType::Damage: {
        float s = static_cast<float>(engine::Random::Range(15, 35));
        // The flip sends the number to either side, while the sideways push stays between 15 and
        // 35 in size.
        if (engine::Random::Range(0, 100) >= 50) s = -s;
        float u = static_cast<float>(engine::Random::Range(0, 15));
        v = moveWay + up * u + right * s;
        break;
    }
    case HudType::Guard: {
        float l = static_cast<float>(engine::Random::Range(0, 15));
        float u = static_cast<float>(engine::Random::Range(-20, 20));
        // With the default moveWay2, l = 10 and u = -5 give a move of -50, 15.
        v = moveWay2 - right * l + up * u;
        break;
    }
    case HudType::Heal:
        v = moveWay + up * static_cast<float>(engine::Random::Range(0, 15));
        break;
    }
    self.SetActive(false);
    self.SetActive(true);
    // Only x is mirrored, so the rise is the same on both sides.
    if (isRevers) v.x = -v.x;
    // The move is relative, so v counts from the local position set above.
    engine::Tween::MoveLocal(self.transform, v, duration).SetRelative().SetEase(engine::Ease::OutSine);
    fade();
    self.transform.localScale = {0.5f, 0.5f, 0.5f};
    // The callbacks hold a Ref and a copy of the stay time instead of this, so a HUD destroyed
    // before the tween or the wait ends is skipped.
    engine::Ref<UI_DamageHUD> ref(this);
    float stay = duration2;
    engine::Tween::Scale(self.transform, 1.5f, duration)
        .SetEase(engine::Ease::InSine)
        .OnComplete([ref, stay] {
            if (auto* hud = ref.Get())
                hud->Invoke(stay, [ref] {
                    if (auto* h = ref.Get()) h->PushObject();
                });
        });
}
