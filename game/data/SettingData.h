#pragma once
// The settings save: language and the two volumes.
#include "game/data/KelmDefine.h"

struct SettingData {
    // A Language value: the texts of a string row and the font list are picked by it.
    int LanguageIndex = DefaultLanguageIndex();
    float value_BGM = 1.0f;
    float value_SFX = 1.0f;

    template <class V> void Visit(V& v) {
        v("LanguageIndex", LanguageIndex);
        v("value_BGM", value_BGM);
        v("value_SFX", value_SFX);
    }

    // A device set to Japanese starts in English (the Japanese texts are not the first choice);
    // every other device, Korean ones included, starts in Korean. The device language is the
    // first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set.
    static int DefaultLanguageIndex();
    static int LanguageIndexForLocale(const char* locale);

    // A file from an older build or a damaged disk may hold values the game cannot use: each
    // such value goes back to its default. Returns true when anything was changed.
    bool Sanitize();
};
