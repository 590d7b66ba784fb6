#pragma once
// One slot of the hand's fan: the pivot a card hangs from.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/common/PoolableObject.h"

class UI_Battle_TransformHandCard : public PoolableObject {
public:
    engine::TweenHandle tweener_Move;
    engine::TweenHandle tweener_Rotate;
    // Where the card hangs; its offset from the pivot comes from the template.
    engine::Ref<engine::Object> transform_CardParent;

    void OnCreate() override {
        if (!transform_CardParent) {
            engine::Object* holder = GetObject().FindChild("CardParent");
            transform_CardParent = holder ? holder : &GetObject();
        }
    }
};
