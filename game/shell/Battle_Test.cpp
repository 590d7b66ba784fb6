/*
 * Hides the test object at creation and, per click, instantiates the power test template as its
 * child.
 */
#include "game/shell/Battle_Test.h"

#include "engine/core/Templates.h"

void Battle_Test::OnCreate() {
    if (!instance) instance = this;
    if (engine::Object* test = transform_Test.Get()) test->SetActive(false);
}

void Battle_Test::ClickAddPower() {
    if (engine::Object* parent = transform_Test.Get())
        engine::Templates::Instantiate(Template_AddPowerTest, parent);
}
