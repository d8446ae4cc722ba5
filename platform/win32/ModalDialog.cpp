/*
 * Runs a modal dialog from a resource template and translates its window messages into calls on a
 * DialogHandlers set. RunModalDialog blocks in DialogBoxParamW and hands the handlers to the
 * dialog procedure, which keeps them in a Win32DialogControls object tied to the window. Each
 * handler receives that object and reads or changes the controls through it by number.
 * ChooseFileToOpen stands apart and wraps the system's file dialog.
 */
#include "platform/win32/ModalDialog.h"

#include <windows.h>
// After windows.h, whose types they use.
#include <commctrl.h>
#include <commdlg.h>

#include "platform/win32/WideText.h"

namespace tarnwick {

namespace {

// Created on the heap at WM_INITDIALOG and deleted by its own procedure at WM_NCDESTROY, so a
// reference given to a handler must not be kept after the dialog ends.
class Win32DialogControls final : public DialogControls {
  public:
    Win32DialogControls(HWND dialog, DialogHandlers handlers)
        : dialog(dialog), handlers(std::move(handlers)) {}

    // The third, undetermined state of a three-state box counts as not checked.
    bool Checked(int id) const override { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
    void SetChecked(int id, bool checked) override {
        CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
    }
    std::string Text(int id) const override {
        const HWND control = GetDlgItem(dialog, id);
        // One more than the reported length, for the closing null. For "abc" the buffer holds 4,
        // GetWindowTextW returns 3, and the resize drops the null again.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
        return Utf8FromWide(text);
    }
    void SetText(int id, const std::string& text) override {
        SetDlgItemTextW(dialog, id, WideFromUtf8(text).c_str());
    }
    void Enable(int id, bool enabled) override {
        EnableWindow(GetDlgItem(dialog, id), enabled ? TRUE : FALSE);
    }
    void SetChoices(int id, const std::vector<std::string>& items) override {
        // Clearing the list also clears the selection, so SetChoice has to come after this.
        SendDlgItemMessageW(dialog, id, CB_RESETCONTENT, 0, 0);
        for (const std::string& item : items) {
            SendDlgItemMessageW(dialog, id, CB_ADDSTRING, 0,
                                reinterpret_cast<LPARAM>(WideFromUtf8(item).c_str()));
        }
    }
    int Choice(int id) const override {
        // With nothing chosen the list answers CB_ERR, which is -1.
        return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0));
    }
    void SetChoice(int id, int index) override {
        SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    }
    void SetSlider(int id, int low, int high) override {
        // The range goes in before a position is set, since the slider clamps a position to its
        // current range.
        SendDlgItemMessageW(dialog, id, TBM_SETRANGEMIN, TRUE, low);
        SendDlgItemMessageW(dialog, id, TBM_SETRANGEMAX, TRUE, high);
        SendDlgItemMessageW(dialog, id, TBM_SETTICFREQ, 1, 0);
        SendDlgItemMessageW(dialog, id, TBM_SETLINESIZE, 0, 1);
        SendDlgItemMessageW(dialog, id, TBM_SETPAGESIZE, 0, 1);
    }
    int SliderPosition(int id) const override {
        return static_cast<int>(SendDlgItemMessageW(dialog, id, TBM_GETPOS, 0, 0));
    }
    void SetSliderPosition(int id, int position) override {
        SendDlgItemMessageW(dialog, id, TBM_SETPOS, TRUE, position);
    }
    void SetButtonIcon(int id, int iconId) override {
        // Shared: the system keeps the icon as long as the program runs.
        const HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId),
                                       IMAGE_ICON, 16, 16, LR_SHARED);
        SendDlgItemMessageW(dialog, id, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
    // EndDialog only marks the dialog as ending; the window goes once the procedure returns, so a
    // handler may still use its controls after this.
    void End(bool accepted) override { EndDialog(dialog, accepted ? IDOK : IDCANCEL); }

    static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM w, LPARAM l);

  private:
    HWND dialog;
    DialogHandlers handlers;
};

INT_PTR CALLBACK Win32DialogControls::Procedure(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_INITDIALOG) {
        // The pointer leads to RunModalDialog's parameter, which stays alive because that call is
        // still blocked. The handlers are moved out of it.
        auto* handlers = reinterpret_cast<DialogHandlers*>(l);
        auto* controls = new Win32DialogControls(dialog, std::move(*handlers));
        // Stored before `opened` runs, since setting up controls there can already send messages
        // back to this procedure.
        SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(controls));
        if (controls->handlers.opened) {
            controls->handlers.opened(*controls);
        }
        return TRUE;  // the focus goes to the first control
    }
    auto* controls = reinterpret_cast<Win32DialogControls*>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Some messages, WM_SETFONT for one, come before WM_INITDIALOG, when no object is stored yet.
    if (controls == nullptr) {
        return FALSE;
    }
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(w);
            // Escape and the close box arrive as this number too.
            if (id == Cancel) {
                EndDialog(dialog, IDCANCEL);
            } else if (HIWORD(w) == BN_CLICKED && controls->handlers.command) {
                controls->handlers.command(*controls, id);
            }
            return TRUE;
        }
        case WM_HSCROLL:
            // A slider sends its own window handle in `l`; a scroll bar belonging to the dialog's
            // frame sends 0.
            if (l != 0 && controls->handlers.sliderMoved) {
                controls->handlers.sliderMoved(*controls, GetDlgCtrlID(reinterpret_cast<HWND>(l)));
            }
            return TRUE;
        // The last message the window gets. The pointer is cleared first, so that nothing can find
        // the deleted object.
        case WM_NCDESTROY:
            SetWindowLongPtrW(dialog, DWLP_USER, 0);
            delete controls;
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

bool RunModalDialog(int templateId, std::uint64_t owner, DialogHandlers handlers) {
    // The slider's window class lives in the common controls.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_BAR_CLASSES};
    InitCommonControlsEx(&classes);
    const INT_PTR result =
        DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId),
                        reinterpret_cast<HWND>(static_cast<std::uintptr_t>(owner)),
                        Win32DialogControls::Procedure, reinterpret_cast<LPARAM>(&handlers));
    // A dialog that could not be created gives 0 or -1, which counts as not accepted.
    return result == IDOK;
}

std::optional<std::string> ChooseFileToOpen(const std::string& extension) {
    // The name field starts as a pattern, "*.txt" for "txt". The same buffer receives the chosen
    // path, hence the growth to MAX_PATH * 4 characters.
    std::wstring file = L"*." + WideFromUtf8(extension);
    file.resize(MAX_PATH * 4, L'\0');
    const std::wstring defaultExtension = WideFromUtf8(extension);
    OPENFILENAMEW choice{};
    choice.lStructSize = sizeof choice;
    choice.lpstrFile = file.data();
    choice.nMaxFile = static_cast<DWORD>(file.size());
    choice.lpstrDefExt = defaultExtension.c_str();
    choice.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    // FALSE stands for a failure as well as for Cancel, such as a path too long for the buffer.
    if (GetOpenFileNameW(&choice) == FALSE) {
        return std::nullopt;
    }
    // Read up to the first null, because the string keeps its full buffer length.
    return Utf8FromWide(file.c_str());
}

}  // namespace tarnwick
