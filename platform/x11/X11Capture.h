#pragma once

#include <xcb/shm.h>

#include <cstddef>
#include <mutex>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11PixelFormat.h"

namespace tarnwick {

// Screen capture from the root window. Through MIT-SHM the display writes the pixels into
// a shared segment that is kept from one capture to the next (grown when a larger one
// comes), which spares copying every image through the socket; with no extension, on a
// remote display or when the segment cannot be attached, plain GetImage does the work.
class X11Capture {
  public:
    enum class Method { SharedMemory, GetImage };

    // `allowSharedMemory` false forces GetImage (to compare the two).
    X11Capture(X11Connection& connection, bool allowSharedMemory);
    ~X11Capture();
    X11Capture(const X11Capture&) = delete;
    X11Capture& operator=(const X11Capture&) = delete;

    // Parts of `screen` off the display come out black; false for an empty rectangle or
    // when the display does not answer.
    bool Capture(const Rect& screen, PixelBuffer& out);
    Method ActiveMethod() const;
    int BitsPerPixel() const { return format.BitsPerPixel(); }

  private:
    struct Segment {
        xcb_shm_seg_t id = 0;
        int systemId = -1;
        std::uint8_t* address = nullptr;
        std::size_t size = 0;
    };

    bool EnsureSegment(std::size_t size);
    void ReleaseSegment();
    bool ReadSharedMemory(const Rect& area, PixelBuffer& out, Point at);
    bool ReadGetImage(const Rect& area, PixelBuffer& out, Point at);

    X11Connection& x;
    X11PixelFormat format;
    mutable std::mutex mutex;
    bool sharedMemory = false;
    Segment segment;
};

}  // namespace tarnwick
