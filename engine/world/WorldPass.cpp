/*
 * Turns sprite and trail renderers into screen-space draw commands, one camera at a time. Install
 * hooks the pass and the background colour into the renderer. Each frame Draw filters both
 * registries by visibility and layer mask, sorts the survivors into one back-to-front list, and
 * hands each item to AddSprite or AddTrail. The order of commands in the draw list is therefore
 * the painting order.
 */
#include "engine/world/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/world/Animator.h"
#include "engine/world/Camera.h"
#include "engine/world/Collider.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/TrailRenderer.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// The layer comes from a LayerRoot found through the object's parents, not from the renderer
// itself; without one it is Default.
uint32_t LayerOf(const Component& c) {
    LayerRoot* root = c.GetObject().GetComponentInParent<LayerRoot>();
    return root ? root->layer : Layers::Default;
}

// Screen pixels, y down.
Vec2 ToScreen(const Camera& cam, Vec3 world, float screenHeight) {
    Vec3 s = cam.WorldToScreenPoint(world);
    return {s.x, screenHeight - s.y};
}

// The animator's placeholder pose moves a world point as if the figure's root had turned.
struct PoseMapping {
    const Transform* root = nullptr;
    Animator::Pose pose;
    Vec3 Apply(Vec3 world) const {
        // An idle pose returns the point untouched, which skips two transforms and their rounding.
        if (!root || (pose.degrees == 0 && pose.offset.x == 0 && pose.offset.y == 0)) return world;
        Vec3 local = root->InverseTransformPoint(world);
        float r = pose.degrees * kPi / 180.0f;
        float c = std::cos(r), s = std::sin(r);
        // Rotates about the root's origin, then shifts; the offset is in the root's local units,
        // so it scales and turns with the root.
        Vec3 turned{local.x * c - local.y * s + pose.offset.x, local.x * s + local.y * c + pose.offset.y,
                    local.z};
        return root->TransformPoint(turned);
    }
};

struct Drawable {
    int layer;
    int order;
    float z;
    size_t sequence;
    const SpriteRenderer* sprite;
    const TrailRenderer* trail;
};

// Projects the centre and the middles of the right and top edges, then reads size, turn and
// mirroring from the screen vectors between them. Parent scale, rotation and the animator's pose
// are thus all included without being taken apart.
void AddSprite(const Camera& cam, const SpriteRenderer& r, float screenH, Vec2 screen, DrawList& out) {
    const Transform& t = r.GetTransform();
    PoseMapping pose;
    if (Animator* a = r.GetObject().GetComponentInParent<Animator>()) {
        pose.root = &a->GetTransform();
        pose.pose = a->CurrentPose();
    }
    Vec3 centre = pose.Apply(t.Position());
    Vec3 right = pose.Apply(t.TransformPoint({r.size.x * 0.5f, 0, 0}));
    Vec3 up = pose.Apply(t.TransformPoint({0, r.size.y * 0.5f, 0}));
    Vec2 c = ToScreen(cam, centre, screenH);
    Vec2 sx = ToScreen(cam, right, screenH) - c;
    Vec2 sy = ToScreen(cam, up, screenH) - c;
    float w = 2 * sx.Length(), h = 2 * sy.Length();
    if (w < 0.01f || h < 0.01f) return;
    // Half of width plus height is never less than half the diagonal, so the test holds at any
    // rotation: 30 by 40 pixels gives 35 against 25.
    float reach = (w + h) * 0.5f;
    if (c.x + reach < 0 || c.y + reach < 0 || c.x - reach > screen.x || c.y - reach > screen.y) return;
    // The on-screen "up" gives the turn; a left-handed pair of axes means the sprite is mirrored.
    float degrees = std::atan2(sy.x, -sy.y) * 180.0f / kPi;
    // With y down, an unmirrored sprite has right (1, 0) and up (0, -1), giving -1. Right (-1, 0)
    // gives +1, so it is mirrored.
    bool mirrored = sx.x * sy.y - sx.y * sy.x > 0;
    DrawCommand& cmd = out.Add();
    cmd.kind = DrawCommand::Kind::Sprite;
    cmd.sprite = r.sprite;
    cmd.size = {w, h};
    cmd.position = c - cmd.size * 0.5f;
    cmd.rotationDegrees = degrees;
    // Two mirrorings cancel, so flipX on an already mirrored sprite draws unflipped.
    cmd.flipX = r.flipX != mirrored;
    cmd.flipY = r.flipY;
    cmd.color = r.color;
}

void AddTrail(const Camera& cam, const TrailRenderer& trail, float screenH, DrawList& out) {
    const auto& points = trail.Points();
    if (points.empty() || trail.time <= 0) return;
    double now = Time::Now();
    float ppu = cam.PixelsPerUnit();
    // Newest first: the head is where the object is now.
    static std::vector<std::pair<Vec2, float>> line; // reused: a flying card's trail every frame
    line.clear();
    // The head is the object's live position at age 0, which joins the ribbon to the object even
    // before a new point is stored.
    line.push_back({ToScreen(cam, trail.GetTransform().Position(), screenH), 0.0f});
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        float age = static_cast<float>((now - it->born) / trail.time);
        line.push_back({ToScreen(cam, it->position, screenH), std::clamp(age, 0.0f, 1.0f)});
    }
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec2 a = line[i].first, b = line[i + 1].first;
        Vec2 d = b - a;
        float length = d.Length();
        if (length < 0.5f) continue;
        // Each segment takes the mean age of its ends: 0.2 and 0.4 give 0.3, so widths 0.2 to 0
        // give 0.14 world units.
        float t = (line[i].second + line[i + 1].second) * 0.5f;
        float width = (trail.startWidth + (trail.endWidth - trail.startWidth) * t) * ppu;
        if (width < 0.5f) width = 0.5f;
        DrawCommand& cmd = out.Add();
        cmd.kind = DrawCommand::Kind::Rect;
        // A little longer than the gap so the joints of a curve do not open.
        cmd.size = {length + width * 0.5f, width};
        cmd.position = (a + b) * 0.5f - cmd.size * 0.5f;
        cmd.rotationDegrees = std::atan2(d.y, d.x) * 180.0f / kPi;
        cmd.color = trail.colorGradient.Evaluate(t);
    }
}

} // namespace

void WorldPass::Install() {
    static bool installed = false;
    // A second registration would draw the world twice per frame.
    if (installed) return;
    installed = true;
    Renderer::AddPass(Renderer::kWorldPassOrder, [](DrawList& list, Vec2) {
        for (const Camera* cam : Camera::All()) {
            if (cam->IsActiveAndEnabled()) Draw(*cam, list);
        }
    });
    // The first camera that draws the world clears the screen with its colour.
    Renderer::SetBackgroundSource([] {
        for (const Camera* cam : Camera::All()) {
            // A camera whose mask holds nothing but UI is passed over here.
            if (cam->IsActiveAndEnabled() && (cam->cullingMask & ~Layers::UI) != 0)
                return cam->backgroundColor;
        }
        return Renderer::kBackground;
    });
}

void WorldPass::Draw(const Camera& cam, DrawList& out) {
    Vec2 screen = Screen::Size();
    float eyeZ = cam.GetTransform().Position().z;
    // Shared by all cameras, so it must be cleared on every call; its pointers are used only
    // within this one.
    static std::vector<Drawable> items; // reused: a warm frame allocates nothing here
    items.clear();
    size_t seq = 0;
    for (const SpriteRenderer* r : SpriteRenderer::All()) {
        ++seq;
        // Cheap checks come first, before LayerOf searches the parents.
        if (!r->sprite || r->color.a <= 0.001f || !r->IsActiveAndEnabled()) continue;
        if ((LayerOf(*r) & cam.cullingMask) == 0) continue;
        float z = r->GetTransform().Position().z;
        if (z <= eyeZ) continue; // behind the camera
        items.push_back({r->sortingLayer, r->sortingOrder, z, seq, r, nullptr});
    }
    for (const TrailRenderer* tr : TrailRenderer::All()) {
        ++seq;
        if (!tr->IsActiveAndEnabled() || (LayerOf(*tr) & cam.cullingMask) == 0) continue;
        items.push_back(
            {tr->sortingLayer, tr->sortingOrder, tr->GetTransform().Position().z, seq, nullptr, tr});
    }
    // std::sort is not stable, so sequence settles full ties and stops equal items from swapping
    // between frames. Sprites are numbered before trails, so a tied trail lands on top.
    std::sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z; // farther first
        return a.sequence < b.sequence;
    });
    for (const Drawable& d : items) {
        if (d.sprite)
            AddSprite(cam, *d.sprite, screen.y, screen, out);
        else
            AddTrail(cam, *d.trail, screen.y, out);
    }
}

} // namespace engine
