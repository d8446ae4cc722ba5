#pragma once

#include <QFont>

#include "panel/PanelTextPainter.h"

namespace tarnwick {

// The counters' texts in bold Arial (Liberation Sans on Linux: the same metrics) of 13
// pixels, whatever the screen's resolution, drawn straight into the panel's pixel rows.
class QtPanelTextPainter final : public PanelTextPainter {
  public:
    QtPanelTextPainter();
    void DrawText(PixelBuffer& target, const Rect& box, std::string_view text,
                  COLORREF colour) override;

  private:
    QFont font;
};

// Arial (or its metric twin) of `pixels` em height.
QFont ArialFont(int pixels, bool bold);

}  // namespace tarnwick
