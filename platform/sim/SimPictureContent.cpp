/*
 * Keeps a list of placed pictures and paints it afresh on each Render, background first, while
 * mouse and key events are only appended to lists in order of arrival.
 */
#include "platform/sim/SimPictureContent.h"

#include "platform/Raster.h"

namespace tarnwick {

SimPictureContent::SimPictureContent(COLORREF background) : background(background) {}

void SimPictureContent::AddPicture(const PixelBuffer& picture, Point at) {
    pictures.push_back({picture, at});
}

void SimPictureContent::Scroll(Point by) {
    for (Placed& placed : pictures) {
        // Shifts add up: (0, -30) applied twice takes a picture from y 100 to 40.
        placed.at = {placed.at.x + by.x, placed.at.y + by.y};
    }
}

void SimPictureContent::RemovePictures() {
    pictures.clear();
}

void SimPictureContent::Render(PixelBuffer& target) {
    FillRect(target, {0, 0, target.width, target.height}, background);
    // Insertion order is stacking order, so a later picture covers an earlier one.
    for (const Placed& placed : pictures) {
        CopyOpaque(target, placed.at.x, placed.at.y, placed.picture,
                   {0, 0, placed.picture.width, placed.picture.height});
    }
}

void SimPictureContent::OnMouse(const MouseInput& input) {
    mouseEvents.push_back(input);
}

void SimPictureContent::OnKey(const KeyInput& input) {
    keyEvents.push_back(input);
}

}  // namespace tarnwick
