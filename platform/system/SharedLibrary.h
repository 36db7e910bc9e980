#pragma once

#include <string>

// A shared library opened by its name at the first need (dlopen), and its functions found by
// theirs; it stays loaded until the program ends. A library or function that is missing is
// logged under veskclock.sound, the one subject that loads libraries so.
class TSharedLibrary
{
public:
    explicit TSharedLibrary(const std::string &name);

    // Finds the function of that name; whether it was found.
    template <typename TFunction> bool Resolve(const char *symbol, TFunction &function) const
    {
        function = reinterpret_cast<TFunction>(find(symbol));
        return function != nullptr;
    }

private:
    void *find(const char *symbol) const;

    std::string m_name;
    void *m_handle = nullptr;
};
