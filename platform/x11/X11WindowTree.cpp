#include "platform/x11/X11WindowTree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <unordered_map>

#include "platform/x11/XcbReply.h"

namespace tarnwick {

namespace {

// Managers nest a client a few levels inside its frame; the bound keeps a broken tree from
// looping.
constexpr int MaxNesting = 16;
// The ICCCM state of a window its manager has let go of: no longer one of its clients.
constexpr std::uint32_t WithdrawnState = 0;

}  // namespace

std::optional<X11Tree> X11WindowTree::Query(xcb_window_t window) const {
    const auto reply = TakeReply<xcb_query_tree_reply_t>(x.Raw(), xcb_query_tree(x.Raw(), window),
                                                         xcb_query_tree_reply);
    if (!reply) {
        return std::nullopt;
    }
    const xcb_window_t* children = xcb_query_tree_children(reply.get());
    return X11Tree{reply->parent,
                   {children, children + xcb_query_tree_children_length(reply.get())}};
}

std::vector<std::optional<xcb_window_t>> X11WindowTree::FramesOf(
    const std::vector<xcb_window_t>& windows) const {
    std::vector<std::optional<xcb_window_t>> frames(windows.size());
    std::vector<xcb_window_t> current = windows;
    std::vector<std::size_t> climbing(windows.size());
    std::iota(climbing.begin(), climbing.end(), std::size_t{0});
    // All walks go up together, level by level: a list of clients costs one round trip per
    // level of nesting, not one per window and level.
    for (int depth = 0; depth < MaxNesting && !climbing.empty(); ++depth) {
        std::vector<xcb_query_tree_cookie_t> cookies;
        for (const std::size_t i : climbing) {
            cookies.push_back(xcb_query_tree(x.Raw(), current[i]));
        }
        std::vector<std::size_t> next;
        for (std::size_t k = 0; k < climbing.size(); ++k) {
            const std::size_t i = climbing[k];
            const auto tree =
                TakeReply<xcb_query_tree_reply_t>(x.Raw(), cookies[k], xcb_query_tree_reply);
            if (!tree || tree->parent == XCB_WINDOW_NONE) {
                continue;  // gone, or the root itself
            }
            if (tree->parent == x.Root()) {
                frames[i] = current[i];
            } else {
                current[i] = tree->parent;
                next.push_back(i);
            }
        }
        climbing = std::move(next);
    }
    return frames;
}

std::optional<std::vector<xcb_window_t>> X11WindowTree::RootList(xcb_atom_t property) const {
    const auto reply = TakeReply<xcb_get_property_reply_t>(
        x.Raw(), xcb_get_property(x.Raw(), 0, x.Root(), property, XCB_ATOM_WINDOW, 0, UINT32_MAX),
        xcb_get_property_reply);
    if (!reply || reply->type != XCB_ATOM_WINDOW || reply->format != 32) {
        return std::nullopt;
    }
    const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::vector<xcb_window_t>(windows, windows + count);
}

std::vector<X11Client> X11WindowTree::ClientsTopFirst(bool managerRuns) const {
    if (managerRuns) {
        if (const auto stacking = RootList(x.Ewmh()->_NET_CLIENT_LIST_STACKING)) {
            // The manager lists its clients bottom to top.
            const std::vector<std::optional<xcb_window_t>> frames = FramesOf(*stacking);
            std::vector<X11Client> clients;
            for (std::size_t i = stacking->size(); i-- > 0;) {
                if (frames[i]) {
                    clients.push_back({(*stacking)[i], *frames[i]});
                }
            }
            return clients;
        }
    }
    const std::optional<X11Tree> root = Query(x.Root());
    if (!root) {
        return {};
    }
    if (managerRuns) {
        if (const auto listed = RootList(x.Ewmh()->_NET_CLIENT_LIST)) {
            return StackedByFrames(*listed, *root);
        }
    }
    return MarkedClients(*root);
}

std::vector<X11Client> X11WindowTree::StackedByFrames(const std::vector<xcb_window_t>& clients,
                                                      const X11Tree& root) const {
    // The client list is in the order the clients first came; where each stands now is
    // where its frame stands among the root's children.
    std::unordered_map<xcb_window_t, std::size_t> height;
    for (std::size_t i = 0; i < root.children.size(); ++i) {
        height[root.children[i]] = i;
    }
    const std::vector<std::optional<xcb_window_t>> frames = FramesOf(clients);
    std::vector<X11Client> stacked;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        // A frame made after the root was read is left for the next list.
        if (frames[i] && height.contains(*frames[i])) {
            stacked.push_back({clients[i], *frames[i]});
        }
    }
    std::stable_sort(stacked.begin(), stacked.end(), [&](const X11Client& a, const X11Client& b) {
        return height.at(a.frame) > height.at(b.frame);
    });
    return stacked;
}

std::vector<X11Client> X11WindowTree::MarkedClients(const X11Tree& root) const {
    std::vector<xcb_get_window_attributes_cookie_t> cookies;
    for (const xcb_window_t child : root.children) {
        cookies.push_back(xcb_get_window_attributes(x.Raw(), child));
    }
    std::vector<xcb_window_t> frames;  // top first
    std::vector<bool> shown;
    for (std::size_t i = root.children.size(); i-- > 0;) {
        const auto attributes = TakeReply<xcb_get_window_attributes_reply_t>(
            x.Raw(), cookies[i], xcb_get_window_attributes_reply);
        // Menus and tooltips (override-redirect) hold no client and are not windows a user
        // would call open.
        if (attributes && !attributes->override_redirect) {
            frames.push_back(root.children[i]);
            shown.push_back(attributes->map_state != XCB_MAP_STATE_UNMAPPED);
        }
    }
    const std::vector<std::optional<xcb_window_t>> marked = FindMarked(frames);
    std::vector<X11Client> clients;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (marked[i]) {
            clients.push_back({*marked[i], frames[i]});
        } else if (shown[i]) {
            clients.push_back({frames[i], frames[i]});  // no manager: the window is its own
        }
    }
    return clients;
}

std::vector<std::optional<xcb_window_t>> X11WindowTree::FindMarked(
    const std::vector<xcb_window_t>& frames) const {
    struct Probe {
        std::size_t frame;
        xcb_window_t window;
        xcb_get_property_cookie_t state;
        xcb_query_tree_cookie_t tree;
    };
    std::vector<std::optional<xcb_window_t>> marked(frames.size());
    std::vector<std::pair<std::size_t, xcb_window_t>> level;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        level.emplace_back(i, frames[i]);
    }
    // Every frame is searched at once, one round trip per level.
    for (int depth = 0; depth < MaxNesting && !level.empty(); ++depth) {
        std::vector<Probe> probes;
        for (const auto& [frame, window] : level) {
            probes.push_back(
                {frame, window,
                 xcb_get_property(x.Raw(), 0, window, x.WmStateAtom(), x.WmStateAtom(), 0, 1),
                 xcb_query_tree(x.Raw(), window)});
        }
        level.clear();
        for (const Probe& probe : probes) {
            const auto state =
                TakeReply<xcb_get_property_reply_t>(x.Raw(), probe.state, xcb_get_property_reply);
            const auto tree =
                TakeReply<xcb_query_tree_reply_t>(x.Raw(), probe.tree, xcb_query_tree_reply);
            if (marked[probe.frame]) {
                continue;  // found higher up or earlier at this level
            }
            if (state && xcb_get_property_value_length(state.get()) >= 4 &&
                *static_cast<const std::uint32_t*>(xcb_get_property_value(state.get())) !=
                    WithdrawnState) {
                marked[probe.frame] = probe.window;
            } else if (tree) {
                const xcb_window_t* children = xcb_query_tree_children(tree.get());
                for (int c = 0; c < xcb_query_tree_children_length(tree.get()); ++c) {
                    level.emplace_back(probe.frame, children[c]);
                }
            }
        }
    }
    return marked;
}

}  // namespace tarnwick
