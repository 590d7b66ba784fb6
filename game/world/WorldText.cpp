/*
 * Looks up act names, groups digits and applies fonts for the world's screens; Refont does nothing
 * without a root or a font holder.
 */
#include "game/world/WorldText.h"

#include "engine/core/Object.h"
#include "game/data/DataManager.h"
#include "game/text/FontManager.h"
#include "game/text/StringData_Manager.h"
#include "game/world/UI_Top_Manager.h"

std::string WorldText::ActName(int act) {
    int key = act >= 1 && act <= 3 ? 40 + act : 0;
    return DataManager::StringData_Manager().GetString(KelmDefine::StringType::UI, key, nullptr);
}

std::string WorldText::Grouped(int value) {
    // Widened before negating, since the lowest int has no positive int counterpart.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[static_cast<size_t>(i)]);
        int left = n - 1 - i;
        // For 12500 the comma follows the 2, where 3 digits are left.
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return value < 0 ? "-" + out : out;
}

void WorldText::Refont(engine::Object* root) {
    if (!root) return;
    FontManager* fonts = UI_Top_Manager::FontHolder();
    if (fonts) fonts->ChanageFontInScene(*root);
}
