/*
 * Keeps a registry of enabled roots and turns each root's widget tree into draw commands. The
 * first root created adds one render pass, which calls CollectAll; that puts the roots in depth
 * order and runs CollectDraw on each. There a walk of the tree gathers visible widgets with their
 * inherited alpha, panel depth and clip box, and the entries are sorted before drawing. Static
 * buffers are reused between calls, so drawing must not be re-entered.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>
#include <array>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Input.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {

std::vector<UIRoot*>& Registry() {
    static std::vector<UIRoot*> roots;
    return roots;
}

struct Entry {
    const Widget* widget;
    int panelDepth;
    int depth;
    uint32_t order;
    float alpha;
    // An index rather than a pointer, since the clip list may move its storage as it grows.
    int clip; // index into the clip list, -1 for none
};

struct Collector {
    std::vector<Entry> entries;
    std::vector<Rect> clips; // screen boxes, top-left origin
    uint32_t order = 0;

    // Depth-first walk. Alpha, panel depth and clip are passed by value, so what an object changes
    // reaches its own subtree but not its siblings. An inactive object ends the walk of its
    // branch.
    void Visit(const Object& o, float alpha, int panelDepth, int clip) {
        if (!o.ActiveInHierarchy()) return;
        // Panels first: their depth and alpha hold for every widget of the object.
        size_t widgets = 0;
        std::array<const Widget*, 8> found{};
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            Component* c = o.ComponentAt(i);
            if (!c->Enabled()) continue;
            if (auto* w = dynamic_cast<const Widget*>(c)) {
                if (w->IsPanel()) {
                    panelDepth = w->depth;
                    alpha *= w->Alpha();
                } else if (widgets < found.size()) {
                    found[widgets++] = w;
                }
            } else if (auto* sv = dynamic_cast<const ScrollView*>(c)) {
                Rect r = sv->ViewScreenRect();
                float h = Camera::ScreenSize().y;
                // Flips y from a bottom-left to a top-left origin: on a 1080 high screen, a box at
                // y 100 and 200 high gets its top at 780.
                clips.push_back({r.x, h - (r.y + r.height), r.width, r.height});
                clip = static_cast<int>(clips.size() - 1);
            }
        }
        float childAlpha = alpha;
        for (size_t i = 0; i < widgets; ++i) {
            const Widget* w = found[i];
            float a = alpha * w->Alpha();
            // Children inherit the first widget's alpha, not that of later ones: a panel at 0.5
            // with a first widget at 0.5 gives them 0.25.
            if (i == 0) childAlpha = a;
            if (a >= Widget::kMinVisibleAlpha) entries.push_back({w, panelDepth, w->depth, order++, a, clip});
        }
        for (size_t i = 0; i < o.ChildCount(); ++i)
            Visit(*o.Child(i), childAlpha, panelDepth, clip);
    }
};

} // namespace

float UIRoot::FittedOrthographicSize(Vec2 screen) {
    float designAspect = kDesignSize.x / kDesignSize.y;
    float aspect = screen.x / screen.y;
    // A 1024 x 768 window gives 1.78 / 1.33, about 1.33; a window wider than 16:9 stays at 1.
    return std::max(1.0f, designAspect / aspect);
}

void UIRoot::OnCreate() {
    // A function static, so the pass is added once however many roots are created.
    static const int pass =
        Renderer::AddPass(Renderer::kUiPassOrder, [](DrawList& list, Vec2) { CollectAll(list); });
    (void)pass;
    GetTransform().localScale = {kUnitsPerPixel, kUnitsPerPixel, kUnitsPerPixel};
    Input::EnsureInstalled();
    GetCamera();
}

Camera* UIRoot::GetCamera() const {
    Camera* cam = camera_.Get();
    if (!cam) {
        cam = GetObject().GetComponentInChildren<Camera>(true);
        if (!cam) {
            Object* o = GetObject().CreateChild("UI Camera");
            // In front of everything the widgets put at negative z (cards stack towards the viewer).
            o->transform.localPosition = {0, 0, -1000};
            cam = o->AddComponent<Camera>();
            cam->cullingMask = Layers::UI;
            cam->depth = 100;
            cam->touchEvents = false;
        }
        camera_ = cam;
    }
    // Set on every call, not just when the camera is found, so the view follows a resized window.
    cam->orthographicSize = FittedOrthographicSize(Camera::ScreenSize());
    return cam;
}

void UIRoot::OnEnable() {
    auto& r = Registry();
    // The search keeps a root from being listed, and so drawn, twice. One enabled again after
    // removal goes to the end, which also moves it back for Main.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void UIRoot::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

// A live list: enabling or disabling a root changes it, so copy it before a loop that may do
// either.
const std::vector<UIRoot*>& UIRoot::All() {
    return Registry();
}

UIRoot* UIRoot::Main() {
    for (UIRoot* r : Registry()) {
        if (r->IsActiveAndEnabled()) return r;
    }
    return nullptr;
}

void UIRoot::CollectDraw(DrawList& list) const {
    if (!IsActiveAndEnabled()) return;
    static Collector c; // reused so a warm frame allocates nothing for the sort
    c.entries.clear();
    c.clips.clear();
    c.order = 0;
    c.Visit(GetObject(), 1, 0, -1);
    // Tree order breaks the last ties, so an unstable sort still gives the same result each frame.
    // Panel depth outranks widget depth: depth 0 in panel 1 draws after depth 50 in panel 0.
    std::sort(c.entries.begin(), c.entries.end(), [](const Entry& a, const Entry& b) {
        if (a.panelDepth != b.panelDepth) return a.panelDepth < b.panelDepth;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    WidgetDrawContext ctx;
    ctx.camera = GetCamera();
    for (const Entry& e : c.entries) {
        ctx.alpha = e.alpha;
        ctx.clip = e.clip >= 0;
        // The context is shared by all entries, so the clip box is meaningful only while clip is
        // true.
        if (ctx.clip) {
            const Rect& r = c.clips[static_cast<size_t>(e.clip)];
            ctx.clipPosition = {r.x, r.y};
            ctx.clipSize = {r.width, r.height};
        }
        e.widget->Draw(ctx, list);
    }
}

void UIRoot::CollectAll(DrawList& list) {
    static std::vector<UIRoot*> roots;
    // Sorting a copy leaves the registry in its own order, which Main depends on.
    roots = Registry();
    // By depth, keeping the order of equal ones: an insertion sort, which needs no buffer of its
    // own as std::stable_sort does (the roots are a handful).
    for (size_t i = 1; i < roots.size(); ++i) {
        UIRoot* r = roots[i];
        size_t j = i;
        // The strict comparison stops at an equal depth, so depths 2, 1, 1 become 1, 1, 2 with the
        // two 1s in their former order.
        for (; j > 0 && roots[j - 1]->depth > r->depth; --j)
            roots[j] = roots[j - 1];
        roots[j] = r;
    }
    for (UIRoot* r : roots)
        r->CollectDraw(list);
}

} // namespace engine
