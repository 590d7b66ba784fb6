/*
 * Keeps one list of all live renderers, which constructors join and the destructor leaves, so the
 * draw pass can walk them without owning them.
 */
#include "engine/world/SpriteRenderer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> all;
    return all;
}

} // namespace

SpriteRenderer::SpriteRenderer() {
    Registry().push_back(this);
}

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Component(other), Tintable(other), sprite(other.sprite), color(other.color), flipX(other.flipX),
      flipY(other.flipY), size(other.size), sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder), material(other.material) {
    // A copy skips the default constructor, so without this line a clone would never be drawn.
    Registry().push_back(this);
}

SpriteRenderer::~SpriteRenderer() {
    std::erase(Registry(), this);
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

} // namespace engine
