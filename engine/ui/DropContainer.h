#pragma once
// Where drag items may be dropped. A drag item released over this object or anything below it
// is put under `reparentTarget` (default: this object), then onDrop runs with the item's object.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

class DropContainer : public Component {
public:
    Ref<Object> reparentTarget;
    std::vector<std::function<void(Object& dropped)>> onDrop;

    Object& Target() const;

    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
    void OnCloned(const CloneMap& map) override;
    // Runs onDrop (the drag item calls it once it has moved in).
    void NotifyDrop(Object& dropped);
};

} // namespace engine
