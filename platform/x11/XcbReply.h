#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace tarnwick {

// Every xcb reply and error is one malloc'd block that the caller frees.
struct XcbFree {
    void operator()(void* block) const { std::free(block); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;

// Waits for the reply of a request made with its checked cookie and takes ownership of it
// and of the error; a request about a window that has gone away gives an empty reply.
template <typename Reply, typename Cookie, typename Wait>
XcbReply<Reply> TakeReply(xcb_connection_t* connection, Cookie cookie, Wait wait) {
    xcb_generic_error_t* error = nullptr;
    XcbReply<Reply> reply(wait(connection, cookie, &error));
    XcbReply<xcb_generic_error_t> ownedError(error);
    return reply;
}

}  // namespace tarnwick
