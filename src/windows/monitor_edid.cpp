// The EDID of a monitor: its display device gives the interface path of each monitor on it, and
// SetupAPI's list of monitor interfaces the registry key that holds the EDID. SetupAPI and the
// registry's functions are loaded only when sizes are read (with "physical"), so the guard
// imports neither.
#include "windows/monitor_edid.h"

#include <setupapi.h>

#include "windows/proc.h"

namespace edid {

namespace {

// The monitors' device interface class.
constexpr GUID MonitorInterfaces = {
    0xE6F07B5F, 0xEE97, 0x4A90, {0xB0, 0x76, 0x33, 0xF5, 0x7B, 0xF4, 0xEA, 0xA7}};

using host::Proc;

bool SamePath(const wchar_t* a, const wchar_t* b) {
    const auto fold = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? c + 32 : c; };
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (fold(*a) != fold(*b))
            return false;
    return *a == *b;
}

// SetupAPI's and the registry's calls, for the life of one read.
struct Api {
    HMODULE setupapi = LoadLibraryW(L"setupapi.dll");
    HMODULE advapi = LoadLibraryW(L"advapi32.dll");
    decltype(&SetupDiGetClassDevsW) classDevs =
        Proc<decltype(&SetupDiGetClassDevsW)>(setupapi, "SetupDiGetClassDevsW");
    decltype(&SetupDiEnumDeviceInterfaces) enumInterfaces =
        Proc<decltype(&SetupDiEnumDeviceInterfaces)>(setupapi, "SetupDiEnumDeviceInterfaces");
    decltype(&SetupDiGetDeviceInterfaceDetailW) detail =
        Proc<decltype(&SetupDiGetDeviceInterfaceDetailW)>(setupapi,
                                                          "SetupDiGetDeviceInterfaceDetailW");
    decltype(&SetupDiOpenDevRegKey) openKey =
        Proc<decltype(&SetupDiOpenDevRegKey)>(setupapi, "SetupDiOpenDevRegKey");
    decltype(&SetupDiDestroyDeviceInfoList) destroy =
        Proc<decltype(&SetupDiDestroyDeviceInfoList)>(setupapi, "SetupDiDestroyDeviceInfoList");
    decltype(&RegQueryValueExW) query =
        Proc<decltype(&RegQueryValueExW)>(advapi, "RegQueryValueExW");
    decltype(&RegCloseKey) close = Proc<decltype(&RegCloseKey)>(advapi, "RegCloseKey");

    Api() = default;
    Api(const Api&) = delete;
    Api& operator=(const Api&) = delete;
    ~Api() {
        if (setupapi != nullptr)
            FreeLibrary(setupapi);
        if (advapi != nullptr)
            FreeLibrary(advapi);
    }
    bool Ready() const {
        return classDevs != nullptr && enumInterfaces != nullptr && detail != nullptr &&
               openKey != nullptr && destroy != nullptr && query != nullptr && close != nullptr;
    }
};

// Whether path is the interface of one of the monitors on the display device named device.
bool OnDevice(const wchar_t* device, const wchar_t* path) {
    DISPLAY_DEVICEW dd{};
    dd.cb = sizeof dd;
    for (DWORD i = 0; EnumDisplayDevicesW(device, i, &dd, EDD_GET_DEVICE_INTERFACE_NAME); ++i) {
        if (SamePath(dd.DeviceID, path))
            return true;
        dd = {};
        dd.cb = sizeof dd;
    }
    return false;
}

} // namespace

bool Shared(HMONITOR monitor) noexcept {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return false;
    DISPLAY_DEVICEW dd{};
    dd.cb = sizeof dd;
    unsigned active = 0;
    for (DWORD i = 0; EnumDisplayDevicesW(info.szDevice, i, &dd, 0); ++i) {
        if ((dd.StateFlags & DISPLAY_DEVICE_ACTIVE) != 0)
            ++active;
        dd = {};
        dd.cb = sizeof dd;
    }
    return active > 1;
}

bool Read(HMONITOR monitor, std::uint8_t* bytes, std::size_t& size) noexcept {
    const std::size_t room = size;
    size = 0;
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return false;
    const Api api;
    if (!api.Ready())
        return false;
    const HDEVINFO set =
        api.classDevs(&MonitorInterfaces, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE)
        return false;
    bool found = false;
    SP_DEVICE_INTERFACE_DATA iface{};
    iface.cbSize = sizeof iface;
    for (DWORD i = 0; !found && api.enumInterfaces(set, nullptr, &MonitorInterfaces, i, &iface);
         ++i) {
        // A path is far shorter than this; one that is not is no monitor's here.
        alignas(SP_DEVICE_INTERFACE_DETAIL_DATA_W) BYTE buffer[2048];
        auto* path = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer);
        path->cbSize = sizeof *path;
        SP_DEVINFO_DATA device{};
        device.cbSize = sizeof device;
        if (!api.detail(set, &iface, path, sizeof buffer, nullptr, &device) ||
            !OnDevice(info.szDevice, path->DevicePath))
            continue;
        const HKEY key = api.openKey(set, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        DWORD type = 0, length = static_cast<DWORD>(room);
        // Whatever its type, the bytes are checked as they are parsed.
        if (api.query(key, L"EDID", nullptr, &type, bytes, &length) == ERROR_SUCCESS) {
            size = length;
            found = true;
        }
        api.close(key);
    }
    api.destroy(set);
    return found;
}

} // namespace edid
