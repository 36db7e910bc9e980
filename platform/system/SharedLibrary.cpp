/*
 * Opens a library in the constructor and looks symbols up in it, logging failures instead of
 * throwing.
 */
#include "SharedLibrary.h"

#include "SystemLog.h"

#include <dlfcn.h>

TSharedLibrary::TSharedLibrary(const std::string &name)
    : m_name(name), m_handle(dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle)
        qCWarning(lcSound, "no %s: %s", name.c_str(), dlerror());
}

void *TSharedLibrary::find(const char *symbol) const
{
    // The constructor has already logged the missing library.
    if (!m_handle)
        return nullptr;
    void *found = dlsym(m_handle, symbol);
    if (!found)
        qCWarning(lcSound, "%s lacks %s", m_name.c_str(), symbol);
    return found;
}
