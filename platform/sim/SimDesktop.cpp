/*
 * Keeps all windows in one map by id, with the top-level ones also in a stacking list and child
 * windows in their parent's list. Button events go to the topmost shown window under the cursor
 * and keys to the foreground window; both are logged with the virtual tick before the content sees
 * them. CaptureScreen paints the stack from the back, reusing a window's canvas where it can. The
 * private helpers take no lock and rely on the calling public method to hold it, and the lock is
 * recursive because public methods and window contents may call back in.
 */
#include "platform/sim/SimDesktop.h"

#include <algorithm>

#include "platform/Raster.h"

namespace tarnwick {

namespace {

// This id has no entry in `windows`, so IsWindow tests for it separately and QueryWindow finds
// nothing for it.
constexpr WindowId DesktopWindowId = 1;

using Lock = std::lock_guard<std::recursive_mutex>;

int ButtonIndex(MouseButton button) {
    return static_cast<int>(button);
}

MouseButton Swapped(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return MouseButton::Right;
        case MouseButton::Right:
            return MouseButton::Left;
        case MouseButton::Middle:
            break;
    }
    return button;
}

// Rectangles that do not meet give an inverted result: 0 to 10 and 20 to 30 yield left 20, right
// 10. Callers must test IsEmpty before using it.
Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

SimDesktop::SimDesktop(Size screen) : screenSize(screen) {}

WindowId SimDesktop::AddWindow(const SimWindowSetup& setup,
                               std::shared_ptr<SimWindowContent> content) {
    Lock lock(mutex);
    const WindowId id = nextId++;
    SimWindow window;
    window.info = {id,         NoWindow,      setup.title,    setup.className,
                   setup.rect, setup.visible, setup.minimised};
    window.content = std::move(content);
    windows.emplace(id, std::move(window));
    stacking.insert(stacking.begin(), id);
    return id;
}

WindowId SimDesktop::AddChildWindow(WindowId parent, const SimWindowSetup& setup) {
    Lock lock(mutex);
    SimWindow* parentWindow = Find(parent);
    if (parentWindow == nullptr) {
        return NoWindow;
    }
    const WindowId id = nextId++;
    // A child goes into its parent's list but not into `stacking`, so BringToFront ignores it and
    // it cannot become the foreground window.
    parentWindow->children.push_back(id);
    SimWindow window;
    window.info = {id,         parent,        setup.title,    setup.className,
                   setup.rect, setup.visible, setup.minimised};
    windows.emplace(id, std::move(window));
    return id;
}

void SimDesktop::RemoveWindow(WindowId window) {
    Lock lock(mutex);
    SimWindow* found = Find(window);
    if (found == nullptr) {
        return;
    }
    // Each nested call erases its child from found->children, so the loop needs a copy. `found`
    // itself stays valid, since erasing other entries of a std::map does not move it.
    const std::vector<WindowId> children = found->children;
    for (WindowId child : children) {
        RemoveWindow(child);
    }
    if (SimWindow* parent = Find(found->info.parent)) {
        std::erase(parent->children, window);
    }
    std::erase(stacking, window);
    windows.erase(window);
    DropFocusIfGone();
}

void SimDesktop::SetWindowRect(WindowId window, const Rect& rect) {
    Lock lock(mutex);
    if (SimWindow* found = Find(window)) {
        found->info.rect = rect;
    }
}

void SimDesktop::SetVisible(WindowId window, bool visible) {
    Lock lock(mutex);
    if (SimWindow* found = Find(window)) {
        found->info.visible = visible;
    }
    DropFocusIfGone();
}

void SimDesktop::SetMinimised(WindowId window, bool minimised) {
    Lock lock(mutex);
    if (SimWindow* found = Find(window)) {
        found->info.minimised = minimised;
    }
    DropFocusIfGone();
}

void SimDesktop::SetTitle(WindowId window, const std::string& title) {
    Lock lock(mutex);
    if (SimWindow* found = Find(window)) {
        found->info.title = title;
    }
}

void SimDesktop::SetBackground(COLORREF colour) {
    Lock lock(mutex);
    background = colour;
}

void SimDesktop::SetColourDepth(int bitsPerPixel) {
    Lock lock(mutex);
    colourDepth = bitsPerPixel;
}

void SimDesktop::SetButtonsSwapped(bool buttonsSwapped) {
    Lock lock(mutex);
    swapped = buttonsSwapped;
}

void SimDesktop::HoldButton(MouseButton button, bool held) {
    Lock lock(mutex);
    // Kept apart from syntheticHeld, so that a synthetic release does not end a press by the user,
    // or the other way round.
    userHeld[ButtonIndex(button)] = held;
}

// Unlike a move through SendMouse, this is neither limited to the screen nor logged.
void SimDesktop::SetCursorPosition(Point screen) {
    Lock lock(mutex);
    cursor = screen;
}

void SimDesktop::SetTickCount(std::uint32_t newTick) {
    Lock lock(mutex);
    tick = newTick;
}

void SimDesktop::AdvanceTime(std::uint32_t milliseconds) {
    Lock lock(mutex);
    tick += milliseconds;  // unsigned: wraps like the real counter
}

std::vector<SimInputRecord> SimDesktop::InputLog() const {
    Lock lock(mutex);
    return {inputLog.begin(), inputLog.end()};
}

std::int64_t SimDesktop::ButtonPressesOutside(WindowId window) const {
    Lock lock(mutex);
    std::int64_t outside = 0;
    // With 3 presses on `window` and 1 on NoWindow the result is 1. Counts for windows removed
    // since then still add to it.
    for (const auto& [target, presses] : buttonPresses) {
        outside += target != window ? presses : 0;
    }
    return outside;
}

void SimDesktop::ClearInputLog() {
    Lock lock(mutex);
    inputLog.clear();
    buttonPresses.clear();
}

WindowId SimDesktop::DesktopWindow() const {
    return DesktopWindowId;
}

std::vector<WindowInfo> SimDesktop::ListTopLevelWindows() const {
    Lock lock(mutex);
    std::vector<WindowInfo> result;
    result.reserve(stacking.size());
    for (WindowId id : stacking) {
        // Find cannot fail here: AddWindow and RemoveWindow change `stacking` and `windows` under
        // the same lock. Other loops over `stacking` rely on this too.
        result.push_back(ScreenInfo(*Find(id)));
    }
    return result;
}

std::vector<WindowInfo> SimDesktop::ListChildWindows(WindowId parent) const {
    Lock lock(mutex);
    std::vector<WindowInfo> result;
    if (const SimWindow* found = Find(parent)) {
        AppendDescendants(*found, result);
    }
    return result;
}

std::optional<WindowInfo> SimDesktop::QueryWindow(WindowId window) const {
    Lock lock(mutex);
    if (const SimWindow* found = Find(window)) {
        return ScreenInfo(*found);
    }
    return std::nullopt;
}

bool SimDesktop::IsWindow(WindowId window) const {
    Lock lock(mutex);
    return window == DesktopWindowId || Find(window) != nullptr;
}

WindowId SimDesktop::WindowFromPoint(Point screen) const {
    Lock lock(mutex);
    const WindowId topLevel = TopLevelAt(screen);
    if (topLevel == NoWindow) {
        return DesktopWindowId;
    }
    return DeepestChildAt(*Find(topLevel), screen);
}

WindowId SimDesktop::ForegroundWindow() const {
    Lock lock(mutex);
    return foreground;
}

void SimDesktop::BringToFront(WindowId window) {
    Lock lock(mutex);
    if (std::find(stacking.begin(), stacking.end(), window) == stacking.end()) {
        return;
    }
    std::erase(stacking, window);
    stacking.insert(stacking.begin(), window);
    foreground = window;
}

// `out` gets the full requested size even where that reaches past the screen, and those parts keep
// what Resize left. An area wholly off the screen still counts as success; only an empty one
// fails.
bool SimDesktop::CaptureScreen(const Rect& screen, PixelBuffer& out) const {
    Lock lock(mutex);
    if (screen.IsEmpty()) {
        return false;
    }
    out.Resize(screen.Width(), screen.Height());
    const Rect onScreen = Intersection(screen, {0, 0, screenSize.width, screenSize.height});
    if (onScreen.IsEmpty()) {
        return true;
    }
    const Point origin = screen.TopLeft();
    // The on-screen part in the coordinates of `out`: a capture from x = -10 to 90 fills columns
    // 10 to 100.
    const Rect local = {onScreen.left - origin.x, onScreen.top - origin.y,
                        onScreen.right - origin.x, onScreen.bottom - origin.y};
    FillRect(out, local, background);
    // Back to front, so that upper windows overwrite lower ones.
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
        const SimWindow& window = *Find(*it);
        const Rect visible = Intersection(onScreen, window.info.rect);
        if (!IsShown(window) || visible.IsEmpty()) {
            continue;
        }
        const Rect& rect = window.info.rect;
        PixelBuffer& canvas = window.canvas;
        // A canvas is used again only at the same tick and size, with no input since it was
        // rendered, and if the content promises to change in no other way. Moving a window does
        // not spoil it, as the canvas holds window coordinates. Windows without content are filled
        // anew each time.
        const bool reusable = window.canvasCurrent && window.canvasTick == tick &&
                              canvas.width == rect.Width() && canvas.height == rect.Height() &&
                              window.content && window.content->ChangesOnlyWithTimeAndInput();
        if (!reusable) {
            canvas.Resize(rect.Width(), rect.Height());
            if (window.content) {
                window.content->Render(canvas);
            } else {
                FillRect(canvas, {0, 0, rect.Width(), rect.Height()}, PlainWindowColour);
            }
            window.canvasCurrent = true;
            window.canvasTick = tick;
        }
        // The offset turns screen into canvas coordinates: for a window at (100, 50), a visible
        // part starting at (120, 60) is read from (20, 10).
        CopyOpaque(out, visible.left - origin.x, visible.top - origin.y, canvas,
                   visible.Offset({-rect.left, -rect.top}));
    }
    return true;
}

int SimDesktop::ColourDepth() const {
    Lock lock(mutex);
    return colourDepth;
}

Size SimDesktop::ScreenSize() const {
    Lock lock(mutex);
    return screenSize;
}

bool SimDesktop::SendMouse(const MouseInput& input) {
    Lock lock(mutex);
    if (input.action == MouseAction::Move) {
        // On a screen 1920 wide, x = 5000 becomes 1919. The inner max keeps the upper limit from
        // falling below 0, which std::clamp does not allow.
        cursor = {std::clamp(input.position.x, 0, std::max(screenSize.width - 1, 0)),
                  std::clamp(input.position.y, 0, std::max(screenSize.height - 1, 0))};
        Log(NoWindow, input);
        return true;
    }
    // Stored under the button as sent, before any swap; IsPrimaryButtonHeld allows for the swap
    // when it reads this.
    syntheticHeld[ButtonIndex(input.button)] = input.action == MouseAction::ButtonDown;
    // The event lands where the cursor is and input.position is ignored, so a move must be sent
    // first. A press does not change the foreground window.
    const WindowId target = TopLevelAt(cursor);
    Log(target, input);
    if (target != NoWindow) {
        const SimWindow& window = *Find(target);
        if (window.content) {
            MouseInput routed = input;
            // The content sees the button's swapped meaning and a position relative to its window,
            // while the log keeps the input as sent.
            routed.button = swapped ? Swapped(input.button) : input.button;
            routed.position = {cursor.x - window.info.rect.left, cursor.y - window.info.rect.top};
            // Input may change the picture within the same tick, so the next capture has to render
            // again.
            window.canvasCurrent = false;
            window.content->OnMouse(routed);
        }
    }
    return true;
}

bool SimDesktop::SendKey(const KeyInput& input) {
    Lock lock(mutex);
    // Without a foreground window the key is still logged, under NoWindow, and reported as sent.
    Log(foreground, input);
    if (const SimWindow* window = Find(foreground); window != nullptr && window->content) {
        window->canvasCurrent = false;
        window->content->OnKey(input);
    }
    return true;
}

Point SimDesktop::CursorPosition() const {
    Lock lock(mutex);
    return cursor;
}

bool SimDesktop::IsPrimaryButtonHeld() const {
    Lock lock(mutex);
    const int primary = ButtonIndex(swapped ? MouseButton::Right : MouseButton::Left);
    return userHeld[primary] || syntheticHeld[primary];
}

bool SimDesktop::AreButtonsSwapped() const {
    Lock lock(mutex);
    return swapped;
}

std::uint32_t SimDesktop::TickCount() const {
    Lock lock(mutex);
    return tick;
}

void SimDesktop::Sleep(std::uint32_t milliseconds) {
    AdvanceTime(milliseconds);
}

const SimDesktop::SimWindow* SimDesktop::Find(WindowId window) const {
    const auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

SimDesktop::SimWindow* SimDesktop::Find(WindowId window) {
    const auto it = windows.find(window);
    return it == windows.end() ? nullptr : &it->second;
}

// Adds up the offsets along the chain of parents: a child at (10, 20) in a window at (100, 50)
// starts at (110, 70). Moving a parent thus moves its descendants without touching their entries.
Point SimDesktop::ScreenOrigin(const SimWindow& window) const {
    const Point own = window.info.rect.TopLeft();
    const SimWindow* parent = Find(window.info.parent);
    if (parent == nullptr) {
        return own;
    }
    const Point base = ScreenOrigin(*parent);
    return {base.x + own.x, base.y + own.y};
}

WindowInfo SimDesktop::ScreenInfo(const SimWindow& window) const {
    WindowInfo info = window.info;
    const Point origin = ScreenOrigin(window);
    info.rect = {origin.x, origin.y, origin.x + info.rect.Width(), origin.y + info.rect.Height()};
    return info;
}

bool SimDesktop::IsShown(const SimWindow& window) const {
    return window.info.visible && !window.info.minimised;
}

WindowId SimDesktop::TopLevelAt(Point screen) const {
    for (WindowId id : stacking) {
        const SimWindow& window = *Find(id);
        if (IsShown(window) && window.info.rect.Contains(screen)) {
            return id;
        }
    }
    return NoWindow;
}

// The search goes down only through shown children that contain the point, so a grandchild
// reaching outside its parent is not found there. Where no child matches, the window itself is the
// answer.
WindowId SimDesktop::DeepestChildAt(const SimWindow& window, Point screen) const {
    // Later children are drawn over earlier ones, so look from the last one back.
    for (auto it = window.children.rbegin(); it != window.children.rend(); ++it) {
        const SimWindow& child = *Find(*it);
        if (IsShown(child) && ScreenInfo(child).rect.Contains(screen)) {
            return DeepestChildAt(child, screen);
        }
    }
    return window.info.id;
}

void SimDesktop::AppendDescendants(const SimWindow& window, std::vector<WindowInfo>& out) const {
    for (WindowId id : window.children) {
        const SimWindow& child = *Find(id);
        out.push_back(ScreenInfo(child));
        AppendDescendants(child, out);
    }
}

// Must run after any change that can remove or hide a window. The focus passes to no other window,
// and showing the old one again does not give it back.
void SimDesktop::DropFocusIfGone() {
    const SimWindow* window = Find(foreground);
    if (window == nullptr || !IsShown(*window)) {
        foreground = NoWindow;
    }
}

void SimDesktop::Log(WindowId target, std::variant<MouseInput, KeyInput> input) {
    if (const auto* mouse = std::get_if<MouseInput>(&input);
        mouse != nullptr && mouse->action == MouseAction::ButtonDown) {
        // Counted apart from the log, so the totals survive when old records are dropped.
        ++buttonPresses[target];
    }
    inputLog.push_back({tick, target, input});
    // Tested after the push, so record 4097 pushes out the oldest and 4096 remain.
    if (inputLog.size() > InputLogCapacity) {
        inputLog.pop_front();
    }
}

}  // namespace tarnwick
