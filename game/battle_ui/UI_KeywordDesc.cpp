#include "game/battle_ui/UI_KeywordDesc.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "game/text/UIData.h"

void UI_KeywordDesc::Init(const UI_KeywordDesc_Manager::KeywordInfo& keywordInfo, bool isCharacterUIDesc) {
    if (engine::Object* touch = OBJ_boxCollider.Get()) touch->SetActive(isCharacterUIDesc);
    engine::Label* name = label_Name.Get();
    engine::Label* desc = label_Desc.Get();
    // Coloured in a buffer that keeps its room: a pop-up shown again allocates nothing.
    static std::string coloured;
    if (name) {
        UIData::SetStrColor(coloured, keywordInfo.name, UIData::LabelColor::Orange);
        name->AssignText(coloured);
    }
    if (desc) {
        UIData::SetStrColor(coloured, keywordInfo.desc, UIData::LabelColor::ActionDescDefault);
        desc->AssignText(coloured);
    }
    if (engine::SpriteWidget* icon = sprite_Icon.Get()) {
        if (!keywordInfo.iconName.empty()) {
            icon->spriteName = keywordInfo.iconName;
            icon->SetAlpha(1);
        } else {
            icon->SetAlpha(0);
        }
    }
    // The back is as tall as the two labels and the padding; the name sits at its top, the
    // description right below it.
    float nameHeight = name ? name->MeasuredSize().y : 0;
    float descHeight = desc && !keywordInfo.desc.empty() ? desc->MeasuredSize().y : 0;
    float height = kPadding * 2 + nameHeight + (descHeight > 0 ? kPadding / 2 + descHeight : 0);
    if (engine::SpriteWidget* back = sprite_Back.Get()) back->height = height;
    if (name) name->GetObject().transform.localPosition = {kPadding, -kPadding, 0};
    if (desc)
        desc->GetObject().transform.localPosition = {kPadding, -kPadding - nameHeight - kPadding / 2, 0};
}

void UI_KeywordDesc::Update() {
    pos = GetObject().transform.Position();
}
