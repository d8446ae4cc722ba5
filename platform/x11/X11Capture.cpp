/*
 * Reads rectangles of the X root window into a PixelBuffer, through a memory segment shared with
 * the server where that works and through GetImage replies otherwise. Capture clips the request to
 * the screen, picks the method and tells the reader where in the picture the clipped part belongs;
 * both readers end in the same format conversion. The segment is kept between captures and
 * replaced when too small. Capture holds the mutex throughout, because the segment and the chosen
 * method are shared between calls.
 */
#include "platform/x11/X11Capture.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>

#include "platform/x11/XcbReply.h"

namespace tarnwick {

namespace {

constexpr std::uint32_t AllPlanes = 0xFFFFFFFF;

// Segments grow in whole mebibytes, so that a few sizes of capture share one segment.
constexpr std::size_t SegmentGranule = 1 << 20;

Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

X11Capture::X11Capture(X11Connection& connection, bool allowSharedMemory)
    : x(connection), format(X11PixelFormat::OfRoot(connection.Raw(), connection.Screen())) {
    // A server on another machine cannot attach this machine's memory, so it is not even asked.
    if (!allowSharedMemory || x.IsRemote()) {
        return;
    }
    const auto version = TakeReply<xcb_shm_query_version_reply_t>(
        x.Raw(), xcb_shm_query_version(x.Raw()), xcb_shm_query_version_reply);
    // A reply shows that the extension exists, not that attaching will work; the first capture
    // finds that out.
    sharedMemory = version != nullptr;
}

X11Capture::~X11Capture() {
    ReleaseSegment();
}

X11Capture::Method X11Capture::ActiveMethod() const {
    // Capture can switch the method while another thread asks, hence the lock.
    std::lock_guard lock(mutex);
    return sharedMemory ? Method::SharedMemory : Method::GetImage;
}

bool X11Capture::EnsureSegment(std::size_t size) {
    if (segment.address != nullptr && segment.size >= size) {
        return true;
    }
    ReleaseSegment();
    // Rounds up to the granule: 1920 by 1080 at 4 bytes a pixel is 8294400 bytes and becomes
    // 8388608, or 8 MiB, while an exact multiple stays as it is.
    const std::size_t rounded = (size + SegmentGranule - 1) / SegmentGranule * SegmentGranule;
    const int systemId = shmget(IPC_PRIVATE, rounded, IPC_CREAT | 0600);
    if (systemId < 0) {
        return false;
    }
    void* address = shmat(systemId, nullptr, 0);
    // shmat reports failure as -1, not null. The segment is not yet marked for removal here, so it
    // must be removed by hand or it would outlive the process.
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(systemId, IPC_RMID, nullptr);
        return false;
    }
    const xcb_shm_seg_t id = xcb_generate_id(x.Raw());
    // The check waits for the server's answer, so the removal mark below is set only after the
    // server has dealt with the attach request.
    XcbReply<xcb_generic_error_t> error(
        xcb_request_check(x.Raw(), xcb_shm_attach_checked(x.Raw(), id, systemId, 0)));
    // Marked for removal now: the system frees it once both sides have let go, even if this
    // process dies without cleaning up.
    shmctl(systemId, IPC_RMID, nullptr);
    // A broken connection can also leave the error null, so it is tested separately.
    if (error || xcb_connection_has_error(x.Raw()) != 0) {
        shmdt(address);
        return false;
    }
    segment = {id, systemId, static_cast<std::uint8_t*>(address), rounded};
    return true;
}

void X11Capture::ReleaseSegment() {
    if (segment.address == nullptr) {
        return;
    }
    xcb_shm_detach(x.Raw(), segment.id);
    x.Sync();
    shmdt(segment.address);
    // Cleared so that a second release does nothing, and so that a failed EnsureSegment leaves no
    // stale address behind.
    segment = {};
}

bool X11Capture::ReadSharedMemory(const Rect& area, PixelBuffer& out, Point at) {
    const std::size_t size = static_cast<std::size_t>(format.Stride(area.Width())) *
                             static_cast<std::size_t>(area.Height());
    if (!EnsureSegment(size)) {
        return false;
    }
    // The server writes the pixels into the segment from offset 0 and the reply carries none, so
    // the segment may be read only once the reply has come.
    const auto reply = TakeReply<xcb_shm_get_image_reply_t>(
        x.Raw(),
        xcb_shm_get_image(x.Raw(), x.Root(), static_cast<std::int16_t>(area.left),
                          static_cast<std::int16_t>(area.top),
                          static_cast<std::uint16_t>(area.Width()),
                          static_cast<std::uint16_t>(area.Height()), AllPlanes,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, segment.id, 0),
        xcb_shm_get_image_reply);
    if (!reply) {
        return false;
    }
    format.Convert(segment.address, area.Width(), area.Height(), out, at);
    return true;
}

bool X11Capture::ReadGetImage(const Rect& area, PixelBuffer& out, Point at) {
    const auto reply = TakeReply<xcb_get_image_reply_t>(
        x.Raw(),
        xcb_get_image(x.Raw(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.Root(),
                      static_cast<std::int16_t>(area.left), static_cast<std::int16_t>(area.top),
                      static_cast<std::uint16_t>(area.Width()),
                      static_cast<std::uint16_t>(area.Height()), AllPlanes),
        xcb_get_image_reply);
    const std::size_t needed = static_cast<std::size_t>(format.Stride(area.Width())) *
                               static_cast<std::size_t>(area.Height());
    // Convert is given no length, so a reply shorter than the rows it is to read is refused here.
    if (!reply || static_cast<std::size_t>(xcb_get_image_data_length(reply.get())) < needed) {
        return false;
    }
    format.Convert(xcb_get_image_data(reply.get()), area.Width(), area.Height(), out, at);
    return true;
}

bool X11Capture::Capture(const Rect& screen, PixelBuffer& out) {
    if (screen.IsEmpty()) {
        return false;
    }
    std::lock_guard lock(mutex);
    const xcb_screen_t& root = x.Screen();
    const Rect area = Intersection(screen, {0, 0, root.width_in_pixels, root.height_in_pixels});
    // Built aside and moved out at the end, so a failed capture leaves the caller's buffer as it
    // was.
    PixelBuffer image;
    image.Resize(screen.Width(), screen.Height());
    if (!area.IsEmpty()) {
        // A request starting at -50 is clipped to 0, and its pixels go in from column 50.
        const Point at{area.left - screen.left, area.top - screen.top};
        if (sharedMemory && !ReadSharedMemory(area, image, at)) {
            // The extension said yes but the segment failed (a display in a container that
            // shares no memory with us, say): GetImage from now on.
            ReleaseSegment();
            sharedMemory = false;
        }
        // Not an else: when shared memory has just failed, this same capture is tried again with
        // GetImage.
        if (!sharedMemory && !ReadGetImage(area, image, at)) {
            return false;
        }
    }
    out = std::move(image);
    return true;
}

}  // namespace tarnwick
