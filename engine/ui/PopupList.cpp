#include "engine/ui/PopupList.h"

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpriteWidget.h"

namespace engine {
namespace {

// One row of the open list, or (index -1) the catch-all behind it that closes the list.
class PopupListRow : public Component, public TouchReceiver {
public:
    Ref<PopupList> owner;
    int index = -1;
    void OnClick(const Touch&) override {
        if (PopupList* p = owner.Get()) {
            if (index >= 0)
                p->Select(index);
            else
                p->Close();
        }
    }
};

// A row's backdrop: the list's sprite when it names one, else a plain rectangle of the
// background colour, so the items never float unbacked over whatever lies below.
class PopupListBack : public SpriteWidget {
public:
    void Draw(const WidgetDrawContext& ctx, DrawList& list) const override {
        if (!spriteName.empty()) {
            SpriteWidget::Draw(ctx, list);
            return;
        }
        DrawCommand& cmd = list.Add();
        cmd.kind = DrawCommand::Kind::Rect;
        Place(ctx, LocalRect(), cmd);
        cmd.color = color.WithAlpha(ctx.alpha);
    }
    std::unique_ptr<Component> Clone() const override { return CloneOf(*this); }
};

} // namespace

void PopupList::SetValue(std::string value, bool notify) {
    value_ = std::move(value);
    if (Label* l = label.Get()) {
        if (font) l->SetFont(font);
        l->SetText(value_);
    }
    if (notify) {
        std::vector<std::function<void(const std::string&)>> handlers = onChange;
        for (auto& fn : handlers)
            fn(value_);
    }
}

void PopupList::Clear() {
    items.clear();
    value_.clear();
    Close();
}

void PopupList::Open() {
    if (IsOpen()) return;
    Object* list = GetObject().CreateChild("Drop-down List");
    list_ = list;
    auto* panel = list->AddComponent<Panel>();
    panel->depth = openDepth;

    Object* blocker = list->CreateChild("Blocker");
    auto* shade = blocker->AddComponent<Widget>(); // draws nothing, but is touchable
    shade->SetSize({100000, 100000});
    shade->depth = -1;
    shade->AddCollider();
    blocker->AddComponent<PopupListRow>()->owner = this;

    for (size_t i = 0; i < items.size(); ++i) {
        Object* row = list->CreateChild(items[i]);
        row->transform.localPosition = {0, -itemHeight * static_cast<float>(i + 1), 0};
        auto* back = row->AddComponent<PopupListBack>();
        back->atlas = backgroundAtlas;
        back->spriteName = backgroundSprite;
        back->color = backgroundColor;
        back->SetSize({itemWidth, itemHeight});
        back->AddCollider();
        auto* r = row->AddComponent<PopupListRow>();
        r->owner = this;
        r->index = static_cast<int>(i);
        Object* text = row->CreateChild("Label");
        auto* l = text->AddComponent<Label>();
        l->depth = 1;
        l->SetFont(font);
        l->SetFontSize(fontSize);
        l->color = textColor;
        l->SetText(items[i]);
    }
}

void PopupList::Close() {
    // Destroyed objects take no touches from now on, though they go only at the frame's end.
    if (Object* list = list_.Get()) Object::Destroy(list);
    list_.Reset();
}

void PopupList::Select(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    Close();
    SetValue(items[static_cast<size_t>(index)]);
}

void PopupList::OnClick(const Touch&) {
    if (IsOpen())
        Close();
    else
        Open();
}

} // namespace engine
