// For the end-to-end tests: posts one message, as Windows sends it on a session, power, display
// or device change, to the running guard's window (found by its class and title).
// usage: pellavin-test-post.exe MESSAGE [WPARAM]     (names as in the Windows headers)
// Exit status: 0 posted, 1 no guard window, 2 a name it does not know.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <wtsapi32.h>

#include <cwchar>

namespace {

struct Name {
    const wchar_t* name;
    UINT_PTR value;
};

constexpr Name Messages[] = {
    {L"WM_NULL", WM_NULL},
    {L"WM_WTSSESSION_CHANGE", WM_WTSSESSION_CHANGE},
    {L"WM_POWERBROADCAST", WM_POWERBROADCAST},
    {L"WM_DISPLAYCHANGE", WM_DISPLAYCHANGE},
    {L"WM_INPUT_DEVICE_CHANGE", WM_INPUT_DEVICE_CHANGE},
};

constexpr Name Values[] = {
    {L"WTS_SESSION_LOCK", WTS_SESSION_LOCK},
    {L"WTS_SESSION_UNLOCK", WTS_SESSION_UNLOCK},
    {L"WTS_CONSOLE_CONNECT", WTS_CONSOLE_CONNECT},
    {L"WTS_REMOTE_CONNECT", WTS_REMOTE_CONNECT},
    {L"PBT_APMRESUMEAUTOMATIC", PBT_APMRESUMEAUTOMATIC},
    {L"PBT_APMRESUMESUSPEND", PBT_APMRESUMESUSPEND},
    {L"PBT_APMPOWERSTATUSCHANGE", PBT_APMPOWERSTATUSCHANGE},
    {L"GIDC_ARRIVAL", GIDC_ARRIVAL},
    {L"GIDC_REMOVAL", GIDC_REMOVAL},
};

template <std::size_t N> bool Find(const Name (&names)[N], const wchar_t* name, UINT_PTR& value) {
    for (const Name& n : names)
        if (std::wcscmp(n.name, name) == 0) {
            value = n.value;
            return true;
        }
    return false;
}

} // namespace

int WINAPI wWinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ PWSTR arguments, _In_ int) {
    // The arguments, split at spaces in place.
    wchar_t* words[3] = {};
    int count = 0;
    for (wchar_t* at = arguments; *at != L'\0';) {
        while (*at == L' ')
            *at++ = L'\0';
        if (*at == L'\0')
            break;
        if (count == 3)
            return 2;
        words[count++] = at;
        while (*at != L'\0' && *at != L' ')
            ++at;
    }
    UINT_PTR message = 0, wParam = 0;
    if (count < 1 || count > 2 || !Find(Messages, words[0], message) ||
        (count == 2 && !Find(Values, words[1], wParam)))
        return 2;
    const HWND guard = FindWindowW(L"Tfrm", L"Pellavin");
    if (guard == nullptr)
        return 1;
    return PostMessageW(guard, static_cast<UINT>(message), wParam, 0) ? 0 : 1;
}
