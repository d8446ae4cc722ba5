#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// How the root window's pixels are laid out in a ZPixmap image, and their conversion to
// the blue, green, red, unused bytes of a PixelBuffer.
class X11PixelFormat {
  public:
    static X11PixelFormat OfRoot(xcb_connection_t* connection, const xcb_screen_t& screen);

    int BitsPerPixel() const { return bitsPerPixel; }
    // Bytes from one image row to the next for `width` pixels.
    std::int32_t Stride(std::int32_t width) const;

    // Converts a `width` x `height` image into `out`, its top-left pixel going to `at`.
    void Convert(const std::uint8_t* image, std::int32_t width, std::int32_t height,
                 PixelBuffer& out, Point at) const;

  private:
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t max = 0;
    };

    static Channel ChannelOf(std::uint32_t mask);
    std::uint32_t ReadPixel(const std::uint8_t* pixel) const;
    bool IsNativeBgrx() const;

    int bitsPerPixel = 32;
    int scanlinePad = 32;
    bool mostSignificantFirst = false;
    Channel red;
    Channel green;
    Channel blue;
};

}  // namespace tarnwick
