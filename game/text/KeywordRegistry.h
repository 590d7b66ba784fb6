#pragma once
// What a text lookup needs from a keyword pop-up registry: the battle screen's
// UI_KeywordDesc_Manager implements it, so the text layer never depends on the screens.
#include <string>

#include "game/data/KelmDefine.h"

class KeywordRegistry {
public:
    virtual ~KeywordRegistry() = default;
    virtual void AddKeyword(KelmDefine::StringType stringType, const std::string& keyword) = 0;
};
