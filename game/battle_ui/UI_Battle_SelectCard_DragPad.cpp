#include "game/battle_ui/UI_Battle_SelectCard_DragPad.h"

#include "engine/core/Object.h"
#include "game/battle/UI_Battle_Card.h"

void UI_Battle_SelectCard_DragPad::OnCreate() {
    origin_Parent = GetObject().Parent();
    origin_Position = GetTransform().localPosition;
}

void UI_Battle_SelectCard_DragPad::Update() {}

void UI_Battle_SelectCard_DragPad::OnPress(bool pressed, const engine::Touch& t) {
    engine::DragItem::OnPress(pressed, t);
}

void UI_Battle_SelectCard_DragPad::OnDragEnd(const engine::Touch& t) {
    engine::DragItem::OnDragEnd(t);
}

void UI_Battle_SelectCard_DragPad::CheckRayForCard(const engine::Touch& t) {
    (void)t;
}

void UI_Battle_SelectCard_DragPad::CheckCardDragStart(const engine::Touch& t) {
    (void)t;
}

void UI_Battle_SelectCard_DragPad::SetDragCard(const engine::Touch& t) {
    (void)t;
}

void UI_Battle_SelectCard_DragPad::UnSelectCard(bool isUse) {
    (void)isUse;
    SelectCard = nullptr;
    isCardDragging = false;
}

void UI_Battle_SelectCard_DragPad::OnDragDropMove(engine::Vec2 screenDelta, const engine::Touch& t) {
    (void)screenDelta;
    (void)t;
}

void UI_Battle_SelectCard_DragPad::OnDragDropRelease(engine::Object* surface) {
    (void)surface;
}
