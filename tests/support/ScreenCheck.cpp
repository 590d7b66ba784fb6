/*
 * Looks at the loaded screens as a player would: which texts are cut, overflowing or too small,
 * what a touch would reach and what is drawn at a spot. TextProblems and SmallTexts walk the
 * labels of the loaded scenes and return their findings as data, which Describe turns into a
 * failure message. Sizes are compared as upright boxes in world units, made by WorldBox from local
 * rectangles. Touchable and DrawnAt start instead from the screen point the event system gives for
 * an object. No game time is passed here, so callers let the screen settle first.
 */
#include "tests/support/ScreenCheck.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/UIRoot.h"
#include "engine/world/Camera.h"

namespace kelm::test {

namespace {

// Two design pixels, in world units: anti-aliasing and rounding, not a real overflow.
constexpr float kSlack = 2 * engine::UIRoot::kUnitsPerPixel;
// How far up the tree a label looks for the frame it is drawn on.
constexpr int kFrameDepth = 3;

// Built from the object upwards by putting each parent in front, so the root comes first:
// "Root/Window/Label".
std::string PathOf(const engine::Object& o) {
    std::string path = o.Name();
    for (const engine::Object* p = o.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

// The world box of a local rectangle under a transform (rotations give the box around it).
engine::Rect WorldBox(const engine::Transform& t, engine::Rect local) {
    // All four corners are needed, as a rotation can make any of them the outermost. A unit square
    // turned by 45 degrees gives a box about 1.41 wide.
    engine::Vec3 corners[] = {t.TransformPoint({local.x, local.y, 0}),
                              t.TransformPoint({local.x, local.y + local.height, 0}),
                              t.TransformPoint({local.x + local.width, local.y, 0}),
                              t.TransformPoint({local.x + local.width, local.y + local.height, 0})};
    // Starting from a corner instead of zero keeps a box far from the origin from stretching back
    // to it.
    engine::Vec2 mn{corners[0].x, corners[0].y}, mx = mn;
    for (const engine::Vec3& c : corners) {
        mn = {std::min(mn.x, c.x), std::min(mn.y, c.y)};
        mx = {std::max(mx.x, c.x), std::max(mx.y, c.y)};
    }
    return engine::Rect::FromMinMax(mn, mx);
}

// The part of the label's box that holds glyphs: its lines placed as the label draws them.
engine::Rect InkBox(const engine::Label& label) {
    engine::Rect box = label.LocalRect();
    const engine::TextLayout& layout = label.Layout();
    // The limits start crossed over so that the first line sets both. In a box 100 wide, centred
    // lines of 60 and 80 start at 20 and 10, giving ink from 10 to 90.
    float left = box.width, right = 0;
    for (const engine::TextLine& line : layout.lines) {
        // The offset may be negative: a centred line of 120 in a box of 100 starts at -10 and ends
        // at 110, which is how an overflow shows up.
        float offset = label.alignment == engine::Label::Alignment::Left    ? 0
                       : label.alignment == engine::Label::Alignment::Right ? box.width - line.width
                                                                            : (box.width - line.width) / 2;
        left = std::min(left, offset);
        right = std::max(right, offset + line.width);
    }
    // Only the width follows the lines; the height is that of the label's whole box.
    return WorldBox(label.GetTransform(), {box.x + left, box.y, right - left, box.height});
}

// Each edge may stick out by the slack on its own. Touching edges count as inside.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The nearest shown sprite above the label whose box holds the label's centre: the button, the
// badge or the window the text is drawn on.
const engine::SpriteWidget* FrameOf(const engine::Label& label, engine::Vec2 centre) {
    const engine::Object* o = &label.GetObject();
    // Depth 0 is the label's own object, so at most four objects are searched, nearest first.
    for (int depth = 0; depth <= kFrameDepth && o; ++depth, o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            const auto* s = dynamic_cast<const engine::SpriteWidget*>(o->ComponentAt(i));
            if (!s || !s->Enabled() || s->EffectiveAlpha() < engine::Widget::kMinVisibleAlpha) continue;
            if (s->width <= 0 || s->height <= 0) continue;
            // A sprite that misses the centre is passed over and the search goes on upwards. With
            // no match the caller skips the frame check.
            if (WorldBox(s->GetTransform(), s->LocalRect()).Contains(centre)) return s;
        }
    }
    return nullptr;
}

// The design area of the widget root above the label, in world units.
bool ScreenBox(const engine::Label& label, engine::Rect& out) {
    const engine::UIRoot* root = label.GetObject().GetComponentInParent<engine::UIRoot>();
    if (!root) return false;
    out = WorldBox(root->GetTransform(), engine::Rect::FromCenter({}, engine::UIRoot::kDesignSize));
    return true;
}

// The checks are independent, so one label can add several problems.
void Check(const engine::Label& label, std::vector<TextProblem>& out) {
    auto report = [&](std::string what) {
        out.push_back({PathOf(label.GetObject()), label.Text(), std::move(what)});
    };
    if (label.Text().find("Error") != std::string::npos) report("a failed text lookup");
    engine::Rect ink = InkBox(label);
    if (const engine::SpriteWidget* frame = FrameOf(label, ink.Center())) {
        engine::Rect box = WorldBox(frame->GetTransform(), frame->LocalRect());
        if (!Inside(ink, box)) report("runs past its frame " + PathOf(frame->GetObject()));
    }
    // A scroll view clips what it holds; anything else half on screen is cut by its edge.
    engine::Rect screen;
    // A label wholly outside the screen is not reported, since it does not overlap it; only one
    // that crosses the edge is.
    if (!label.GetObject().GetComponentInParent<engine::ScrollView>() && ScreenBox(label, screen) &&
        ink.Overlaps(screen) && !Inside(ink, screen))
        report("cut by the edge of the screen");
}

} // namespace

std::vector<TextProblem> TextProblems() {
    std::vector<TextProblem> problems;
    for (size_t s = 0; s < engine::SceneManager::LoadedCount(); ++s) {
        engine::Scene* scene = engine::SceneManager::LoadedAt(s);
        for (size_t r = 0; r < scene->RootCount(); ++r) {
            for (const engine::Label* label : scene->Root(r)->GetComponentsInChildren<engine::Label>()) {
                if (!label->IsActiveAndEnabled() || label->Text().empty()) continue;
                if (label->EffectiveAlpha() < engine::Widget::kMinVisibleAlpha) continue;
                Check(*label, problems);
            }
        }
    }
    return problems;
}

// Labels are filtered as in TextProblems, then by the caller's exemption. An empty function
// exempts nothing.
std::vector<TextProblem> SmallTexts(const std::function<bool(const engine::Label&)>& exempt) {
    std::vector<TextProblem> problems;
    for (size_t s = 0; s < engine::SceneManager::LoadedCount(); ++s) {
        engine::Scene* scene = engine::SceneManager::LoadedAt(s);
        for (size_t r = 0; r < scene->RootCount(); ++r) {
            for (const engine::Label* label : scene->Root(r)->GetComponentsInChildren<engine::Label>()) {
                if (!label->IsActiveAndEnabled() || label->Text().empty()) continue;
                if (label->EffectiveAlpha() < engine::Widget::kMinVisibleAlpha) continue;
                if (exempt && exempt(*label)) continue;
                // The letters' height in design pixels, then on the small window.
                float design = label->FontSize() * std::abs(label->GetTransform().LossyScale().y) /
                               engine::UIRoot::kUnitsPerPixel;
                // Scales by height alone. With a window 720 high and a design 1080 high, for
                // instance, 21 design pixels come out as 14.
                float shown = design * kSmallestWindowHeight / engine::UIRoot::kDesignSize.y;
                // The hundredth forgives float rounding right at the limit. The message rounds to
                // whole pixels, so a text reported at 13.6 reads as 14.
                if (shown + 0.01f < kMinReadablePixels)
                    problems.push_back({PathOf(label->GetObject()), label->Text(),
                                        "drawn " + std::to_string(static_cast<int>(std::lround(shown))) +
                                            " px high at 1280 x 720"});
            }
        }
    }
    return problems;
}

// The hit may be a child of the object, such as a picture on a button, so the parents of what was
// hit are searched for it. Something else on top, or no hit at all, gives false.
bool Touchable(const engine::Object& object) {
    engine::Vec2 point;
    if (!engine::EventSystem::ScreenPointOf(object, point)) return false;
    engine::HitResult hit = engine::EventSystem::HitTest(point);
    for (const engine::Object* o = hit.object; o; o = o->Parent())
        if (o == &object) return true;
    return false;
}

// An empty result can mean that the object has no screen point or that no command covers it.
std::vector<engine::DrawCommand> DrawnAt(const engine::Object& object) {
    std::vector<engine::DrawCommand> drawn;
    engine::Vec2 point;
    if (!engine::EventSystem::ScreenPointOf(object, point)) return drawn;
    engine::Vec2 screen = engine::Camera::ScreenSize();
    // On a screen 1080 high, a point at 100 from the bottom becomes 980 from the top.
    point.y = screen.y - point.y; // the commands count y down
    static engine::DrawList list;
    engine::Renderer::Collect(list, screen);
    for (const engine::DrawCommand& c : list.Commands()) {
        // Edges count as covered. Matches are copied in the list's order, which LastDrawn depends
        // on, and so do not refer to the static list.
        if (point.x >= c.position.x && point.x <= c.position.x + c.size.x && point.y >= c.position.y &&
            point.y <= c.position.y + c.size.y)
            drawn.push_back(c);
    }
    return drawn;
}

int LastDrawn(const std::vector<engine::DrawCommand>& drawn, std::string_view sprite) {
    // The test comes before the decrement, so index 0 is visited and an empty list ends at once
    // without wrapping round.
    for (size_t i = drawn.size(); i-- > 0;) {
        if (drawn[i].kind != engine::DrawCommand::Kind::Sprite) continue;
        // A resolved sprite carries its name; the names are copied only for an unresolved one.
        const std::string& name = drawn[i].sprite ? drawn[i].sprite->Name() : drawn[i].name;
        if (name == sprite) return static_cast<int>(i);
    }
    // As -1 is below every index, a caller comparing the order of two sprites should check for it
    // first.
    return -1;
}

// One line per problem; no problems give an empty string.
std::string Describe(const std::vector<TextProblem>& problems) {
    std::string text;
    for (const TextProblem& p : problems)
        text += p.path + " \"" + p.text + "\": " + p.what + "\n";
    return text;
}

} // namespace kelm::test
