/*
 * Looks strings up in a table filled at run time before the program's resources, and gives beeps
 * to an observer, if set, instead of the system.
 */
#include "platform/Resources.h"

#include "platform/Backend.h"

#include <map>

namespace {

// Built on first call, so registering works even during static initialisation.
std::map<UINT, std::string>& Strings()
{
    static std::map<UINT, std::string> strings;
    return strings;
}

std::function<void(UINT)>& BeepObserver()
{
    static std::function<void(UINT)> observer;
    return observer;
}

} // namespace

void RegisterString(UINT id, const std::string& text)
{
    Strings()[id] = text;
}

std::string LoadString(UINT id)
{
    const auto found = Strings().find(id);
    return found == Strings().end() ? LoadResourceString(id) : found->second;
}

void SetBeepObserver(std::function<void(UINT)> observer)
{
    BeepObserver() = std::move(observer);
}

void MessageBeep(UINT kind)
{
    if (BeepObserver())
        BeepObserver()(kind);
    else
        PlaySystemBeep(kind);
}
