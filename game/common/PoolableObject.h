#pragma once
// Base of every pooled view: knows the pool node it came from and parks itself there.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class PoolableObject : public engine::Component {
public:
    // The pool node this view belongs to; set when the pool makes the copy.
    engine::Ref<engine::Object> Tran_Pool;

    // Far away, so a parked view can never be hit or seen even if something shows it by mistake.
    static constexpr engine::Vec3 ParkedPosition{100000, 100000, 100000};

    // Parks the view: last child of its node, inactive, far away. A view not made by a pool is
    // deactivated at the root of its scene.
    void PushObject();
};
