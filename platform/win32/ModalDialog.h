#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// The controls of an open dialog, by their numbers in its template. The header names no
// Windows type.
class DialogControls {
  public:
    static constexpr int Ok = 1;
    static constexpr int Cancel = 2;

    virtual ~DialogControls() = default;
    virtual bool Checked(int id) const = 0;
    virtual void SetChecked(int id, bool checked) = 0;
    virtual std::string Text(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual void Enable(int id, bool enabled) = 0;
    // A drop-down list: its items, and the chosen one (-1: none).
    virtual void SetChoices(int id, const std::vector<std::string>& items) = 0;
    virtual int Choice(int id) const = 0;
    virtual void SetChoice(int id, int index) = 0;
    // A slider: its range with a tick at every step, and its position.
    virtual void SetSlider(int id, int low, int high) = 0;
    virtual int SliderPosition(int id) const = 0;
    // Shows icon `iconId` of the program's resources, 16 x 16, on button `id`.
    virtual void SetButtonIcon(int id, int iconId) = 0;
    virtual void SetSliderPosition(int id, int position) = 0;
    // Ends the dialog; RunModalDialog returns `accepted`.
    virtual void End(bool accepted) = 0;
};

struct DialogHandlers {
    std::function<void(DialogControls&)> opened;
    // A button pressed or a box ticked; Cancel, Escape and the close box end the dialog
    // without it.
    std::function<void(DialogControls&, int id)> command;
    std::function<void(DialogControls&, int id)> sliderMoved;
};

// Runs the dialog template `templateId` of the program's resources, owned by the window
// `owner` (0: none), until it ends; true when it ended accepted.
bool RunModalDialog(int templateId, std::uint64_t owner, DialogHandlers handlers);

// The system's Open File dialog for files ending in `extension`; nothing when cancelled.
std::optional<std::string> ChooseFileToOpen(const std::string& extension);

}  // namespace tarnwick
