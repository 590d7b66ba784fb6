#pragma once
// Where a frame's draw list goes: a window, an offscreen surface, or nowhere.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    // Drawable size in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // A back end that shows nothing can spare the renderer from collecting a list at all.
    virtual bool WantsDrawList() const { return true; }
    virtual void Present(const DrawList& list, Color background) = 0;
    // The next frame is drawn whole, not over the last one: what was on screen may be gone (the
    // window was uncovered or resized).
    virtual void RedrawWhole() {}
    // Gets a sprite ready to draw without a hitch later: here its image is decoded; a window
    // turns it into a texture and lets the decoded image go.
    virtual void Prepare(const Sprite& sprite) { (void)sprite.Surface(); }
    // Lets go of what drawing or preparing the sprite made; a later draw makes it again.
    virtual void Release(const Sprite& sprite) { sprite.ReleaseSurface(); }
};

} // namespace engine
