/*
 * Turns a bitmap resource into a pixmap, copying the pixels because the loaded buffer dies on
 * return.
 */
#include "app/PixelImage.h"

#include "look/BitmapResources.h"

namespace tarnwick {

QPixmap ResourcePixmap(std::uint16_t id) {
    const PixelBuffer buffer = LoadBitmapResource(id);
    if (buffer.width <= 0 || buffer.height <= 0) {
        return {};
    }
    return QPixmap::fromImage(ImageOver(buffer).copy());
}

}  // namespace tarnwick
