#include "game/common/UI_PopMessageWindow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/save/SaveStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"
#include "game/common/UI_Button.h"
#include "game/common/UI_PopupCommon.h"
#include "game/common/WorldHooks.h"
#include "game/data/DataManager.h"
#include "game/data/GameReset.h"
#include "game/data/SaveHooks.h"
#include "game/text/StringData_Manager.h"
#include "game/text/UIData.h"

namespace {

// The window that shows the save notice: the one enabled last, so the screen on show.
engine::Ref<UI_PopMessageWindow> saveNotice;
[[maybe_unused]] const bool saveNoticeReset = GameReset::Clears(saveNotice);

// Which notice: a file that cannot be read says more than a save that failed, and a failed save
// names the cause the store met for that record when the player can act on it (no room, a folder
// not writable). An older problem of another record names nothing of this failure.
const char* SaveNoticeKey() {
    using Problem = engine::SaveStore::Problem;
    for (std::string_view name : {DataManager::PlayerFile, DataManager::SettingFile, DataManager::CommonFile})
        if (engine::SaveStore::ProblemOf(name) == Problem::NotReadable)
            return UI_PopMessageWindow::SaveUnreadableKey;
    switch (engine::SaveStore::ProblemOf(SaveHooks::failedName)) {
    case Problem::NoSpace:
        return UI_PopMessageWindow::SaveFailedNoSpaceKey;
    case Problem::NotWritable:
        return UI_PopMessageWindow::SaveFailedFolderKey;
    case Problem::None:
    case Problem::NotReadable:
    case Problem::Other:
        break;
    }
    return UI_PopMessageWindow::SaveFailedKey;
}

} // namespace

void UI_PopMessageWindow::OnCreate() {
    popupCommon = GetObject().GetComponent<UI_PopupCommon>();
    SaveHooks::showSaveFailed = [] {
        if (UI_PopMessageWindow* window = saveNotice.Get()) {
            window->ShowSaveFailed();
        } else {
            SaveHooks::unshown = true;
        }
    };
}

void UI_PopMessageWindow::OnDestroy() {
    if (saveNotice.Get() == this) SaveHooks::showSaveFailed = nullptr;
}

void UI_PopMessageWindow::OnEnable() {
    saveNotice = this;
    if (!enabledOnce_) {
        enabledOnce_ = true;
        // A window starts hidden. It is built shown, so that every caption and look under it is
        // created with it (a caption created at the first prompt would paint over the Yes look),
        // and hides here, once the whole tree has been created. A prompt opened before this stays
        // shown.
        if (!opened_) SetView(false, false);
    }
    // A failed save that came while no window could tell it.
    if (SaveHooks::unshown) {
        SaveHooks::unshown = false;
        ShowSaveFailed();
    }
}

void UI_PopMessageWindow::ShowSaveFailed() {
    if (!enabledOnce_ && !opened_) {
        SaveHooks::unshown = true; // built but not yet enabled: its first enabling shows it
    } else if (!IsShown()) {
        InitOK(SaveFailedTitleIndex, SaveNoticeKey());
    } else if (shownMessage_ == SaveNoticeKey()) {
        // Told already: the window shows it now (several files fail at once).
    } else if (!saveNoticeWaiting_) {
        saveNoticeWaiting_ = true;
        StartRoutine(ShowSaveFailedLater().Named("ShowSaveFailedLater"));
    }
}

engine::Routine UI_PopMessageWindow::ShowSaveFailedLater() {
    co_await engine::Wait::Until([this] { return !IsShown(); });
    saveNoticeWaiting_ = false;
    InitOK(SaveFailedTitleIndex, SaveNoticeKey());
}

UI_PopupCommon* UI_PopMessageWindow::Popup() {
    if (!popupCommon) popupCommon = GetObject().GetComponent<UI_PopupCommon>();
    return popupCommon.Get();
}

bool UI_PopMessageWindow::IsShown() const {
    engine::Object* o = OBJ_MyObject.Get();
    return o && o->ActiveSelf();
}

void UI_PopMessageWindow::SetTitleColor(bool isWarning) {
    if (engine::Label* title = label_Title.Get())
        title->color = UIData::SetColor(isWarning ? UIData::LabelColor::Red : UIData::LabelColor::Orange);
}

void UI_PopMessageWindow::InitYesNo(bool isWarning, int titleIndex, const std::string& messageIndex,
                                    Delegate_Void dele) {
    SetLabel(titleIndex, messageIndex);
    PopMessageResult_Void = std::move(dele);
    PopMessageResult_Int = nullptr;
    SetTitleColor(isWarning);
    if (UI_Button* yes = ButtonYes.Get()) yes->InitActive(isWarning);
    SetView(true, true);
}

void UI_PopMessageWindow::InitYesNo(bool isWarning, int titleIndex, const std::string& messageIndex,
                                    Delegate_Int dele, int value) {
    SetLabel(titleIndex, messageIndex);
    PopMessageResult_Int = std::move(dele);
    delegateInt = value;
    PopMessageResult_Void = nullptr;
    SetTitleColor(isWarning);
    if (UI_Button* yes = ButtonYes.Get()) yes->InitActive(isWarning);
    SetView(true, true);
}

void UI_PopMessageWindow::InitOK(int titleIndex, const std::string& messageIndex) {
    SetTitleColor(false);
    SetLabel(titleIndex, messageIndex);
    SetView(true, false);
}

void UI_PopMessageWindow::SetLabel(int titleIndex, const std::string& messageIndex) {
    shownMessage_ = messageIndex;
    const StringData_Manager& strings = DataManager::StringData_Manager();
    if (engine::Label* title = label_Title.Get())
        title->SetText(strings.GetString(KelmDefine::StringType::UI, titleIndex, nullptr));
    if (engine::Label* comment = label_Comment.Get()) {
        if (engine::Widget* frame = sprite_Window.Get())
            comment->SetMaxWidth(std::max(0.0f, frame->Size().x - 2 * CommentMargin));
        comment->SetText(
            strings.GetString(KelmDefine::StringType::Message, std::string_view(messageIndex), nullptr));
    }
}

void UI_PopMessageWindow::SetView(bool value, bool isYesNo) {
    if (value) opened_ = true;
    if (engine::Object* o = OBJ_MyObject.Get()) o->SetActive(value);
    if (value) {
        UI_PopupCommon* popup = Popup();
        engine::Widget* frame = sprite_Window.Get();
        if (popup && frame) popup->SetView(*frame, isYesNo, [this](bool yesNo) { SetButton(yesNo); });
    } else {
        if (engine::Widget* w = widget_OK.Get()) w->SetAlpha(0);
        if (engine::Widget* w = widget_YesNo.Get()) w->SetAlpha(0);
    }
    // A shown window blocks tile picks; closing only lets go of its own block, so a prompt raised
    // during a battle or over the shop never opens the map.
    if (clickBlocker_.empty()) {
        static int windows = 0;
        clickBlocker_ = "Message" + std::to_string(++windows);
    }
    WorldHooks::blockTileClick(clickBlocker_, value);
}

void UI_PopMessageWindow::SetButton(bool isYesNo) {
    engine::Widget* group = (isYesNo ? widget_YesNo : widget_OK).Get();
    if (!group) return;
    // A bounce still running from an earlier prompt ends where it started, and one that died
    // with a close mid-way is put back, so the group never drifts.
    bounce_.Kill(true);
    std::optional<float>& restY = isYesNo ? restYesNoY_ : restOKY_;
    engine::Vec3& position = group->GetTransform().localPosition;
    if (restY)
        position.y = *restY;
    else
        restY = position.y;
    engine::Ref<engine::Widget> ref(group);
    bounce_ = engine::Tween::MoveLocalY(group->GetTransform(), ButtonBounceHeight, ButtonBounceSeconds);
    bounce_.SetRelative().SetLoops(2, engine::LoopType::Yoyo).SetDelay(ButtonDelay).OnStart([ref] {
        if (engine::Widget* w = ref.Get()) w->SetAlpha(1);
    });
    // As the pop-in: the buttons show even while game time stands still.
    if (engine::Time::Scale() == 0) bounce_.SetRealTime();
}

void UI_PopMessageWindow::ClickOK() {
    SetView(false, false);
}

void UI_PopMessageWindow::ClickNo() {
    SetView(false, true);
    PopMessageResult_Void = nullptr;
    PopMessageResult_Int = nullptr;
}

void UI_PopMessageWindow::ClickYes() {
    SetView(false, true);
    // Taken out before it runs: a handler that opens a new prompt keeps that prompt's callback.
    if (PopMessageResult_Void) {
        Delegate_Void run = std::move(PopMessageResult_Void);
        PopMessageResult_Void = nullptr;
        run();
    } else if (PopMessageResult_Int) {
        Delegate_Int run = std::move(PopMessageResult_Int);
        PopMessageResult_Int = nullptr;
        run(delegateInt);
    }
}
