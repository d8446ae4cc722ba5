#include "platform/sim/SimPictureContent.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

SimPictureContent::SimPictureContent(std::uint32_t background) : background(background) {}

void SimPictureContent::AddPicture(const PixelBuffer& picture, Point at) {
    pictures.push_back({picture, at});
}

void SimPictureContent::Scroll(Point by) {
    for (Placed& placed : pictures) {
        placed.at = {placed.at.x + by.x, placed.at.y + by.y};
    }
}

void SimPictureContent::RemovePictures() {
    pictures.clear();
}

void SimPictureContent::Render(PixelBuffer& target) {
    const std::uint8_t fill[4] = {static_cast<std::uint8_t>(background >> 16),
                                  static_cast<std::uint8_t>(background >> 8),
                                  static_cast<std::uint8_t>(background), 0};
    for (std::int32_t y = 0; y < target.height; ++y) {
        std::uint8_t* row = target.Row(y);
        for (std::int32_t x = 0; x < target.width; ++x) {
            std::memcpy(row + 4 * x, fill, 4);
        }
    }
    for (const Placed& placed : pictures) {
        const std::int32_t left = std::max(placed.at.x, 0);
        const std::int32_t right = std::min(placed.at.x + placed.picture.width, target.width);
        const std::int32_t top = std::max(placed.at.y, 0);
        const std::int32_t bottom = std::min(placed.at.y + placed.picture.height, target.height);
        if (left >= right) {
            continue;
        }
        for (std::int32_t y = top; y < bottom; ++y) {
            const std::uint8_t* from =
                placed.picture.Row(y - placed.at.y) + 4 * (left - placed.at.x);
            std::memcpy(target.Row(y) + 4 * left, from, static_cast<std::size_t>(right - left) * 4);
        }
    }
}

void SimPictureContent::OnMouse(const MouseInput& input) {
    mouseEvents.push_back(input);
}

void SimPictureContent::OnKey(const KeyInput& input) {
    keyEvents.push_back(input);
}

}  // namespace tarnwick
