/*
 * Works out where dropped objects go and runs the drop handlers.
 */
#include "engine/ui/DropContainer.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"

namespace engine {

Object& DropContainer::Target() const {
    Object* o = reparentTarget.Get();
    return o ? *o : GetObject();
}

void DropContainer::NotifyDrop(Object& dropped) {
    // The loop runs on a copy, so a handler may change onDrop without upsetting it.
    std::vector<std::function<void(Object&)>> handlers = onDrop;
    for (auto& fn : handlers)
        fn(dropped);
}

void DropContainer::OnCloned(const CloneMap& map) {
    reparentTarget = map.Map(reparentTarget);
}

} // namespace engine
