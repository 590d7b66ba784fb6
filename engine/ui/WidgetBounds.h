#pragma once
// The box, on the world's x-y plane, around what the sprites and labels under an object show: for
// placing one thing on the screen clear of another.
#include "engine/math/Rect.h"

namespace engine {

class Object;

// False (and `out` untouched) when nothing under the object shows: inactive objects, widgets hidden
// by alpha, empty labels and sprites of no size are left out. Walks the tree without allocating.
bool ShownBounds(const Object& root, Rect& out);
// The same box in the root's own space, through the local positions and scales below it and without
// looking up the tree, for a hot path: the parts under the root must not be turned.
bool ShownLocalBounds(const Object& root, Rect& out);

} // namespace engine
