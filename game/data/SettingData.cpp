/*
 * Picks the starting language from the environment and repairs settings in place; a bad language
 * index gets the same choice a fresh save would.
 */
#include "game/data/SettingData.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace {

// changed is set but never cleared here, so one flag can collect several calls. NaN, infinity,
// -0.1 and 1.5 all become 1.0, not the nearest bound.
float SanitizedVolume(float v, bool& changed) {
    if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) return v;
    changed = true;
    return 1.0f;
}

} // namespace

int SettingData::LanguageIndexForLocale(const char* locale) {
    std::string_view s = locale ? locale : "";
    return s.substr(0, 2) == "ja" ? static_cast<int>(KelmDefine::Language::ENGLISH)
                                  : static_cast<int>(KelmDefine::Language::KOREAN);
}

int SettingData::DefaultLanguageIndex() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as not set: with LC_ALL empty and LANG "ja_JP.UTF-8", LANG
        // decides and gives ENGLISH.
        if (value && *value) return LanguageIndexForLocale(value);
    }
    return LanguageIndexForLocale(nullptr);
}

bool SettingData::Sanitize() {
    bool changed = false;
    if (!KelmDefine::IsMember(static_cast<KelmDefine::Language>(LanguageIndex))) {
        LanguageIndex = DefaultLanguageIndex();
        changed = true;
    }
    value_BGM = SanitizedVolume(value_BGM, changed);
    value_SFX = SanitizedVolume(value_SFX, changed);
    return changed;
}
