#pragma once
// Fills its label with a string-table text and a palette colour when created.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/KelmDefine.h"
#include "game/text/UIData.h"

namespace engine {
class Label;
}

class LabelLoad : public engine::Component {
public:
    // Taken from the same object when created.
    engine::Ref<engine::Label> uILabel;
    KelmDefine::StringType stringType = KelmDefine::StringType::UI;
    // An integer key when above 0, else the text key stringIndexStr.
    int stringIndex = 0;
    std::string stringIndexStr;
    UIData::LabelColor labelColor = UIData::LabelColor::Normal;

    void OnCreate() override;
    void SetContent();
};
