#pragma once
// A pop-up list of every enemy's or every character's model, for the test set-up screen.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class PopupList;
}

class PopupList_Character : public engine::Component {
public:
    engine::Ref<engine::PopupList> popupList;
    bool isEnemy = false;

    void OnStart() override;
};
