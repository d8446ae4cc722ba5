#pragma once

#include <QImage>
#include <QPixmap>

#include "platform/PixelBuffer.h"

namespace tarnwick {

// A QImage that reads the buffer's rows in place (no copy): valid while the buffer lives
// and keeps its size.
inline QImage ImageOver(const PixelBuffer& buffer) {
    return QImage(buffer.bytes.data(), buffer.width, buffer.height, buffer.stride,
                  QImage::Format_RGB32);
}

// Bitmap resource `id` as a pixmap; a null pixmap when the resource is missing.
QPixmap ResourcePixmap(std::uint16_t id);

}  // namespace tarnwick
