/*
 * Forwards each static call to one window system object, chosen at the first call and kept until
 * the program ends.
 */
#include "WindowManager.h"

#include "NullWindowSystem.h"
#include "X11WindowSystem.h"

#include <memory>

namespace {

TWindowSystem &windowSystem()
{
    // Initialised once, even if first calls race: a call made before the application object exists
    // would settle on the null system for good.
    static const std::unique_ptr<TWindowSystem> chosen = []() -> std::unique_ptr<TWindowSystem> {
        if (std::unique_ptr<TX11WindowSystem> x11 = TX11WindowSystem::OfApplication())
            return x11;
        return std::make_unique<TNullWindowSystem>();
    }();
    return *chosen;
}

} // namespace

bool TWindowManager::CanBypass()
{
    return windowSystem().CanBypass();
}

bool TWindowManager::SkipTaskbar(std::uint64_t windowId)
{
    return windowSystem().SkipTaskbar(windowId);
}

bool TWindowManager::ActivateWindow(std::uint64_t windowId)
{
    return windowSystem().ActivateWindow(windowId);
}

void TWindowManager::Flush()
{
    windowSystem().Flush();
}

std::vector<std::uint32_t> TWindowManager::HeldKeyCodes()
{
    return windowSystem().HeldKeyCodes();
}
