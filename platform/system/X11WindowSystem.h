#pragma once

#include "WindowSystem.h"

#include <memory>

struct xcb_connection_t;

// The window system of an X11 display, spoken through the application's own xcb connection.
class TX11WindowSystem : public TWindowSystem
{
public:
    // The X11 window system of the running Qt application, or null when it does not run on X11.
    static std::unique_ptr<TX11WindowSystem> OfApplication();

    explicit TX11WindowSystem(xcb_connection_t *connection) : m_connection(connection) {}

    bool CanBypass() const override { return true; }
    bool SkipTaskbar(std::uint64_t windowId) override;
    bool ActivateWindow(std::uint64_t windowId) override;
    void Flush() override;
    std::vector<std::uint32_t> HeldKeyCodes() override;

private:
    xcb_connection_t *m_connection;
};
