/*
 * Moves an object with the touch that pressed it and settles it on release. The press records a
 * touch id, and the later drag steps ignore other touches. Drag start saves the parent and local
 * position for a release that finds no active container, and switches the collider off until the
 * drag ends or is forgotten.
 */
#include "engine/ui/DragItem.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/ui/DropContainer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Input.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"

namespace engine {

const Touch* DragItem::CurrentTouch() const {
    return pressed_ ? Input::FindTouch(touchId_) : nullptr;
}

void DragItem::OnPress(bool pressed, const Touch& t) {
    if (pressed) {
        pressed_ = true;
        dragging_ = false;
        touchId_ = t.id;
    } else if (pressed_ && t.id == touchId_) {
        // dragging_ stays set, so OnDragEnd still completes the drag if it arrives after this
        // release.
        pressed_ = false;
    }
}

void DragItem::OnDragStart(const Touch& t) {
    if (!pressed_ || t.id != touchId_) return;
    dragging_ = true;
    originalParent = GetObject().Parent();
    originalLocalPosition = GetTransform().localPosition;
    // A collider that was already off is not remembered, so ending the drag leaves it off.
    if (Collider* c = GetObject().GetComponent<Collider>(); c && c->Enabled()) {
        collider_ = c;
        c->SetEnabled(false);
    }
    OnDragDropStart();
}

void DragItem::OnDrag(Vec2 delta, const Touch& t) {
    if (!dragging_ || t.id != touchId_) return;
    OnDragDropMove(delta, t);
}

void DragItem::OnDragEnd(const Touch& t) {
    if (!dragging_ || t.id != touchId_) return;
    dragging_ = false;
    if (Collider* c = collider_.Get()) c->SetEnabled(true);
    collider_.Reset();
    OnDragDropRelease(t.dropTarget.Get());
}

void DragItem::OnDragDropMove(Vec2 delta, const Touch& t) {
    const Camera* cam = EventSystem::CameraFor(GetObject());
    if (!cam) return;
    // With the touch at x 110 and a delta of 10, this converts 100 and 110 and moves by their
    // world difference.
    Vec3 a = cam->ScreenToWorldPoint(Vec3(t.position - delta, 0));
    Vec3 b = cam->ScreenToWorldPoint(Vec3(t.position, 0));
    Vec3 d = b - a;
    Transform& tr = GetTransform();
    tr.SetPosition(tr.Position() + Vec3(d.x, d.y, 0));
}

void DragItem::OnDragDropRelease(Object* surface) {
    DropContainer* container = surface ? surface->GetComponentInParent<DropContainer>() : nullptr;
    if (container && !container->IsActiveAndEnabled()) container = nullptr;
    Object& self = GetObject();
    if (container) {
        self.SetParent(&container->Target(), true);
    } else {
        self.SetParent(originalParent.Get(), true);
        GetTransform().localPosition = originalLocalPosition;
    }
    if (Object* parent = self.Parent()) {
        if (Grid* g = parent->GetComponent<Grid>()) g->Reposition();
    }
    // Comes last, so the container is told once the item is parented and any grid laid out.
    if (container) container->NotifyDrop(self);
}

void DragItem::OnCloned(const CloneMap& map) {
    // The copied collider is the one the original's drag switched off.
    if (Collider* c = map.Find(collider_.Get())) c->SetEnabled(true);
    collider_.Reset();
    pressed_ = false;
    dragging_ = false;
    originalParent = map.Map(originalParent);
}

// Cancels without OnDragDropRelease: the object keeps its current parent and place.
void DragItem::Forget() {
    pressed_ = false;
    dragging_ = false;
    if (Collider* c = collider_.Get()) c->SetEnabled(true);
    collider_.Reset();
}

void DragItem::OnDisable() {
    Forget();
}

} // namespace engine
