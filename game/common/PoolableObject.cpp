#include "game/common/PoolableObject.h"

void PoolableObject::PushObject() {
    engine::Object& self = GetObject();
    if (engine::Object* node = Tran_Pool.Get()) {
        self.SetParent(node);
        // A view popped and never re-parented is still the node's first child.
        self.SetAsLastSibling();
    } else {
        self.SetParent(nullptr);
    }
    self.SetActive(false);
    self.transform.SetPosition(ParkedPosition);
}
