#pragma once
// What the screenshot tests of the main scene share, over the fixture of their screens: real
// font faces while they run, a check that every shown label has a font and a text from the tables
// and that a button's caption fits its button, and the shots, kept as PNGs named
// "<prefix><screen>_<language>" when KELM_SCREENSHOT_DIR is set.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/Widget.h"
#include "game/common/UI_PushButton.h"

namespace kelm::test {

inline constexpr const char* kLanguageCodes[] = {"ko", "en", "ja"};

template <class Base> class ScreensTest : public Base {
protected:
    explicit ScreensTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        Base::SetUp();
        // The labels' default font is chosen once per process: choose it before the real faces
        // are on, so the tests after these keep the one they would have had.
        (void)engine::Label::DefaultFont();
        realFaces_ = engine::FontLibrary::RealFaces();
        engine::FontLibrary::SetRealFaces(true);
    }
    void TearDown() override {
        Base::TearDown();
        engine::FontLibrary::SetRealFaces(realFaces_);
    }

    static void ExpectReadable(const std::string& screen) {
        engine::Object* root = engine::Object::Find("UI Root");
        ASSERT_NE(root, nullptr);
        for (engine::Label* label : root->GetComponentsInChildren<engine::Label>()) {
            if (label->EffectiveAlpha() < engine::Widget::kMinVisibleAlpha || label->Text().empty()) continue;
            const std::string& name = label->GetObject().Name();
            EXPECT_EQ(label->Text().find("Error"), std::string::npos) << screen << " " << name;
            EXPECT_NE(label->GetFont(), nullptr) << screen << " " << name;
            engine::Object* parent = label->GetObject().Parent();
            if (!parent || !parent->GetComponent<UI_PushButton>()) continue;
            auto* back = parent->GetComponent<engine::SpriteWidget>();
            EXPECT_LE(label->MeasuredSize().x, back->width - 16)
                << screen << " " << parent->Name() << ": \"" << label->Text() << "\"";
        }
    }
    void Shot(const std::string& screen, int language) const {
        SCOPED_TRACE(screen);
        ExpectReadable(screen);
        engine::Renderer::ScreenshotIfEnabled(prefix_ + screen + "_" + kLanguageCodes[language]);
    }

private:
    std::string prefix_;
    bool realFaces_ = false;
};

} // namespace kelm::test
