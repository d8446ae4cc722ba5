#include "platform/x11/X11PixelFormat.h"

#include <bit>
#include <cstring>

namespace tarnwick {

X11PixelFormat X11PixelFormat::OfRoot(xcb_connection_t* connection, const xcb_screen_t& screen) {
    X11PixelFormat format;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    format.mostSignificantFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (xcb_format_iterator_t it = xcb_setup_pixmap_formats_iterator(setup); it.rem > 0;
         xcb_format_next(&it)) {
        if (it.data->depth == screen.root_depth) {
            format.bitsPerPixel = it.data->bits_per_pixel;
            format.scanlinePad = it.data->scanline_pad;
        }
    }
    for (xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(&screen); depths.rem > 0;
         xcb_depth_next(&depths)) {
        for (xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data);
             visuals.rem > 0; xcb_visualtype_next(&visuals)) {
            if (visuals.data->visual_id == screen.root_visual) {
                format.red = ChannelOf(visuals.data->red_mask);
                format.green = ChannelOf(visuals.data->green_mask);
                format.blue = ChannelOf(visuals.data->blue_mask);
            }
        }
    }
    return format;
}

X11PixelFormat::Channel X11PixelFormat::ChannelOf(std::uint32_t mask) {
    if (mask == 0) {
        return {};
    }
    const int shift = std::countr_zero(mask);
    return {mask, shift, mask >> shift};
}

std::int32_t X11PixelFormat::Stride(std::int32_t width) const {
    const std::int64_t bits = static_cast<std::int64_t>(width) * bitsPerPixel;
    const std::int64_t padded = (bits + scanlinePad - 1) / scanlinePad * scanlinePad;
    return static_cast<std::int32_t>(padded / 8);
}

bool X11PixelFormat::IsNativeBgrx() const {
    return bitsPerPixel == 32 && !mostSignificantFirst && red.mask == 0xFF0000 &&
           green.mask == 0x00FF00 && blue.mask == 0x0000FF;
}

std::uint32_t X11PixelFormat::ReadPixel(const std::uint8_t* pixel) const {
    const int bytes = bitsPerPixel / 8;
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int index = mostSignificantFirst ? i : bytes - 1 - i;
        value = (value << 8) | pixel[index];
    }
    return value;
}

void X11PixelFormat::Convert(const std::uint8_t* image, std::int32_t width, std::int32_t height,
                             PixelBuffer& out, Point at) const {
    const std::size_t stride = static_cast<std::size_t>(Stride(width));
    const auto scale = [](std::uint32_t value, const Channel& channel) -> std::uint8_t {
        return channel.max == 0
                   ? 0
                   : static_cast<std::uint8_t>(((value & channel.mask) >> channel.shift) * 255 /
                                               channel.max);
    };
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint8_t* source = image + stride * static_cast<std::size_t>(y);
        std::uint8_t* target = out.Row(at.y + y) + 4 * static_cast<std::size_t>(at.x);
        if (IsNativeBgrx()) {
            std::memcpy(target, source, 4 * static_cast<std::size_t>(width));
            for (std::int32_t x = 0; x < width; ++x) {
                target[4 * x + 3] = 0;
            }
        } else if (bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32) {
            const int bytes = bitsPerPixel / 8;
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint32_t value = ReadPixel(source + bytes * x);
                target[4 * x] = scale(value, blue);
                target[4 * x + 1] = scale(value, green);
                target[4 * x + 2] = scale(value, red);
                target[4 * x + 3] = 0;
            }
        } else {
            // A palette display: the reader refuses it before looking at a pixel, so the
            // colour index as a grey level is enough for a picture of the screen.
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint8_t index = bitsPerPixel == 8 ? source[x] : 0;
                target[4 * x] = target[4 * x + 1] = target[4 * x + 2] = index;
                target[4 * x + 3] = 0;
            }
        }
    }
}

}  // namespace tarnwick
