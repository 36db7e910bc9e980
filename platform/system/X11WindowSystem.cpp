/*
 * Talks to the X server over the connection Qt already holds, to set window states, ask for
 * activation and read the keyboard. Xcb only queues requests, so the methods that change something
 * flush before they return, while questions about atoms, properties and keys block until the
 * server answers. Each reply is memory the caller must free, and a reply that fails to come ends
 * as an empty result rather than an error.
 */
#include "X11WindowSystem.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace {

// Costs a round trip on every call, as nothing is cached. The false lets the server create a name
// it does not know yet, so XCB_ATOM_NONE comes back only when the reply failed.
xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, false, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<xcb_atom_t> atomListProperty(xcb_connection_t *connection, xcb_window_t window,
                                         xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, false, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<xcb_atom_t> atoms;
    // A property that was never set answers with another type and format 0, which leaves the list
    // empty. The value length is in bytes: 8 bytes hold two atoms.
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        atoms.assign(values, values + xcb_get_property_value_length(reply) / sizeof(xcb_atom_t));
    }
    std::free(reply);
    return atoms;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

} // namespace

std::unique_ptr<TX11WindowSystem> TX11WindowSystem::OfApplication()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    return connection ? std::make_unique<TX11WindowSystem>(connection) : nullptr;
}

bool TX11WindowSystem::SkipTaskbar(std::uint64_t windowId)
{
    if (windowId == 0)
        return false;
    // A window not yet mapped carries its wishes in its own _NET_WM_STATE, which the window
    // manager reads when it maps the window.
    const auto id = static_cast<xcb_window_t>(windowId);
    const xcb_atom_t netWmState = internAtom(m_connection, "_NET_WM_STATE");
    // The states already on the window are read first because the write below replaces the whole
    // list; without them any other state set earlier would be lost.
    std::vector<xcb_atom_t> states = atomListProperty(m_connection, id, netWmState);
    for (const char *name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t state = internAtom(m_connection, name);
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, id, netWmState, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(states.size()), states.data());
    xcb_flush(m_connection);
    return true;
}

void TX11WindowSystem::Flush()
{
    xcb_flush(m_connection);
}

bool TX11WindowSystem::ActivateWindow(std::uint64_t windowId)
{
    if (windowId == 0)
        return false;
    constexpr uint32_t sourceApplication = 1;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(windowId);
    event.type = internAtom(m_connection, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = sourceApplication;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // The request goes to the root window with the substructure masks, since that is where a
    // window manager listens; the event's own window field names the window to bring forward.
    xcb_send_event(m_connection, false, rootWindow(m_connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(m_connection);
    return true;
}

std::vector<std::uint32_t> TX11WindowSystem::HeldKeyCodes()
{
    xcb_query_keymap_reply_t *reply =
        xcb_query_keymap_reply(m_connection, xcb_query_keymap(m_connection), nullptr);
    std::vector<std::uint32_t> held;
    // The keymap is 32 bytes with one bit for each of 256 codes: code 38 is bit 6 of byte 4.
    // Without a reply the loop does not run and no key counts as held.
    for (std::uint32_t code = 0; reply && code < 8 * sizeof reply->keys; ++code)
        if (reply->keys[code / 8] & (1u << (code % 8)))
            held.push_back(code);
    std::free(reply);
    return held;
}
