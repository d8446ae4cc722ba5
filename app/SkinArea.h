#pragma once

#include <QPixmap>
#include <QWidget>
#include <array>
#include <string>

namespace tarnwick {

// The main window's client area: the skin (from the collapse offset down while collapsed)
// and the status line's two panes painted over it. The hint panel and the buttons are its
// children.
class SkinArea final : public QWidget {
    Q_OBJECT

  public:
    explicit SkinArea(QWidget* parent);

    // The skin's size at 96 dpi.
    QSize SkinSize() const;
    void SetExpanded(bool expanded);
    // Pane 0 or 1; false, with nothing changed, for any other pane.
    bool SetStatusText(int pane, const std::string& text);
    const std::string& StatusText(int pane) const {
        return statusTexts[static_cast<std::size_t>(pane)];
    }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap skin;
    bool expanded = true;
    std::array<std::string, 2> statusTexts;
};

}  // namespace tarnwick
