#pragma once
// A choice among texts. A tap opens the list of items below it; a tap on an item chooses it, a
// tap anywhere else closes the list. Choosing sets the value, shows it on `label`, and runs
// onChange.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/TouchReceiver.h"

namespace engine {

class Font;
class Label;
class Object;

class PopupList : public Component, public TouchReceiver {
public:
    std::vector<std::string> items;
    Ref<Label> label;           // shows the value
    const Font* font = nullptr; // of the value label and the items (default font if none)
    float fontSize = 28;
    float itemHeight = 48;
    float itemWidth = 300;
    Color textColor = Color::White();
    Color backgroundColor{0.15f, 0.15f, 0.18f, 1}; // opaque: what lies below must not read through
    std::string backgroundAtlas;
    std::string backgroundSprite;
    int openDepth = 1000; // panel depth of the open list, above the rest
    std::vector<std::function<void(const std::string&)>> onChange;

    const std::string& Value() const { return value_; }
    // Sets the value (shown on the label) and, when asked, runs onChange.
    void SetValue(std::string value, bool notify = true);
    void AddItem(std::string item) { items.push_back(std::move(item)); }
    void Clear();

    bool IsOpen() const { return static_cast<bool>(list_); }
    void Open();
    void Close();
    // Chooses item i (out of range: nothing) and closes the list.
    void Select(int index);

    void OnClick(const Touch& t) override;
    void OnDisable() override { Close(); }

private:
    std::string value_;
    Ref<Object> list_;
};

} // namespace engine
