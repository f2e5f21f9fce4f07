// A function of a DLL loaded only for the action that needs it, so that the guard imports none of
// them: "logon"'s COM and shell, "physical"'s SetupAPI and registry.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace host {

template <typename Function> Function Proc(HMODULE module, const char* name) {
    // Through the generic function pointer, which any other may be cast from and to.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace host
