#pragma once
// The modal message window: an OK notice, or a Yes/No question whose Yes runs one pending
// callback (a plain one, or one given an int). The window enabled last also tells the player when
// progress could not be saved (SaveHooks).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Label;
class Widget;
} // namespace engine
class UI_Button;
class UI_PopupCommon;

class UI_PopMessageWindow : public engine::Component {
public:
    using Delegate_Void = std::function<void()>;
    using Delegate_Int = std::function<void(int i)>;

    engine::Ref<engine::Object> OBJ_MyObject;  // active while shown
    engine::Ref<engine::Widget> sprite_Window; // the frame that pops in
    engine::Ref<engine::Widget> widget_OK;
    engine::Ref<engine::Widget> widget_YesNo;
    engine::Ref<engine::Label> label_Title;
    engine::Ref<engine::Label> label_Comment;
    engine::Ref<UI_Button> ButtonYes;
    Delegate_Void PopMessageResult_Void;
    Delegate_Int PopMessageResult_Int;
    int delegateInt = 0;
    engine::Ref<UI_PopupCommon> popupCommon; // from the same object, when created

    // The UI text rows of the three button captions.
    static constexpr int OKTextIndex = 1000;
    static constexpr int YesTextIndex = 1001;
    static constexpr int NoTextIndex = 1002;
    // The notice of a save that could not be written: a warning title and a Message text, which
    // names the cause when it is known (no room on the disk, a folder that cannot be written).
    static constexpr int SaveFailedTitleIndex = 1004;
    static constexpr const char* SaveFailedKey = "SaveFailed";
    // The same notice when a save file is there but cannot be read (it is then never written over).
    static constexpr const char* SaveUnreadableKey = "SaveUnreadable";
    static constexpr const char* SaveFailedNoSpaceKey = "SaveFailedNoSpace";
    static constexpr const char* SaveFailedFolderKey = "SaveFailedFolder";

    // Space between the message and the frame's left and right edges; the message wraps at the
    // frame's width less this on each side.
    static constexpr float CommentMargin = 40.0f;

    static constexpr float ButtonDelay = 0.15f;
    static constexpr float ButtonBounceSeconds = 0.1f;
    static constexpr float ButtonBounceHeight = 10.0f;

    void OnCreate() override;
    void OnDestroy() override;
    // The first enabling hides the window unless a prompt has already opened it.
    void OnEnable() override;

    void InitYesNo(bool isWarning, int titleIndex, const std::string& messageIndex, Delegate_Void dele);
    void InitYesNo(bool isWarning, int titleIndex, const std::string& messageIndex, Delegate_Int dele,
                   int value);
    void InitOK(int titleIndex, const std::string& messageIndex);
    // The save notice as an OK notice; over an open question it waits for that to close.
    void ShowSaveFailed();

    void SetView(bool value, bool isYesNo);
    void SetLabel(int titleIndex, const std::string& messageIndex);
    void SetButton(bool isYesNo);

    void ClickOK();
    void ClickYes();
    void ClickNo();

    bool IsShown() const;

private:
    void SetTitleColor(bool isWarning);
    engine::Routine ShowSaveFailedLater();
    UI_PopupCommon* Popup();

    // The tile-click block this window holds while shown; each window has its own, so one
    // closing never opens the map under another still open.
    std::string clickBlocker_;
    engine::TweenHandle bounce_;
    bool enabledOnce_ = false;
    bool opened_ = false;
    bool saveNoticeWaiting_ = false;
    std::string shownMessage_; // the Message key of what the window shows
    // Where each button group rests, taken at its first bounce.
    std::optional<float> restOKY_;
    std::optional<float> restYesNoY_;
};
