// pellavin.exe: one hidden window whose timer, or the mouse's raw input, runs the pointer
// guard, and nothing else.
#include "guard/goto.h"
#include "guard/guard.h"
#include "guard/keep.h"
#include "guard/pacing.h"
#include "guard/physical.h"
#include "guard/status.h"
#include "guard/trace.h"
#include "version.h"
#include "windows/logon.h"
#include "windows/start.h"
#include "windows/win32_desktop.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <wtsapi32.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr wchar_t Tfrm[] = L"Tfrm"; // the window class
constexpr wchar_t Title[] = L"Pellavin";
constexpr UINT_PTR tim = 1; // the poll timer

// One guard a session: its name lives in the session's own namespace.
constexpr wchar_t GuardName[] = L"Local\\Pellavin";
constexpr DWORD MakeWayMs = 5000;
constexpr DWORD AskAgainMs = 100;

// A start with an action word tells the running guard by this message, registered by name so
// that no other program's message can mean it; wParam is the action. Windows delivers it only
// within the session, and not from a program of lower integrity. The guard answers Done.
constexpr wchar_t ActionMessage[] = L"Pellavin.Action";
constexpr LRESULT Done = 0x506C76; // "Plv"
constexpr UINT AnswerWithinMs = 5000;

// "next", "previous" and "goto N": lParam the monitor goto names; the answer tells what the guard
// did, as Went, with the monitor's number and how many there are.
constexpr LRESULT WentMark = 0x506 << 20;
LRESULT WentAnswer(const pellavin::TWent& went) {
    return WentMark | static_cast<LRESULT>(went.What) << 16 |
           static_cast<LRESULT>(went.Count & 0xFF) << 8 | (went.Monitor & 0xFF);
}
bool ReadWentAnswer(DWORD_PTR answer, pellavin::TWent& went) {
    if ((answer & ~static_cast<DWORD_PTR>(0xFFFFF)) != static_cast<DWORD_PTR>(WentMark) ||
        ((answer >> 16) & 0xF) > static_cast<DWORD_PTR>(pellavin::Went::Unread))
        return false;
    went.What = static_cast<pellavin::Went>((answer >> 16) & 0xF);
    went.Count = (answer >> 8) & 0xFF;
    went.Monitor = static_cast<std::int8_t>(answer & 0xFF); // PrimaryMonitor is -1
    return true;
}
UINT action = 0; // the registered message

pellavin::Win32Desktop desktop;

// The timer and the mouse's raw input, as the pacing asks for them.
class Ticks final : public pellavin::PaceHost {
  public:
    HWND frm = nullptr;

    bool SetTimer(std::uint32_t ms) noexcept override {
        return ::SetTimer(frm, tim, ms, nullptr) != 0;
    }
    void KillTimer() noexcept override { ::KillTimer(frm, tim); }
    // The mouse (usage page 1, usage 2), heard as an input sink: also while another program is
    // in the foreground. Registered by usage, so a mouse plugged in later is heard as well; no
    // word of arrivals is asked for, since Windows sends one for every mouse at each
    // registration, and each would wake the guard. Raw input is a copy of each report, never
    // on the pointer's own path.
    bool Listen() noexcept override {
        const RAWINPUTDEVICE mouse{1, 2, RIDEV_INPUTSINK, frm};
        return RegisterRawInputDevices(&mouse, 1, sizeof mouse) != FALSE;
    }
    bool StopListening() noexcept override {
        const RAWINPUTDEVICE mouse{1, 2, RIDEV_REMOVE, nullptr};
        return RegisterRawInputDevices(&mouse, 1, sizeof mouse) != FALSE;
    }
} ticks;

// Messages after which the raw input may have ended without a word: an unlock or a reconnect of
// the session, a resume from sleep, a change of the displays.
bool MayHaveGoneDeaf(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_WTSSESSION_CHANGE:
        return wParam == WTS_SESSION_UNLOCK || wParam == WTS_CONSOLE_CONNECT ||
               wParam == WTS_REMOTE_CONNECT;
    case WM_POWERBROADCAST:
        return wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND;
    case WM_DISPLAYCHANGE:
        return true;
    }
    return false;
}

void timTimer() { ApplyPace(ticks, pellavin::TimerTick(desktop)); }

// What a raw input report was: a movement, with its counts, or a place (a pen tablet, a remote
// session). A report that cannot be read tells nothing.
pellavin::THeard ReportOf(LPARAM lParam) {
    RAWINPUT raw;
    UINT size = sizeof raw;
    if (GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &raw, &size,
                        sizeof(RAWINPUTHEADER)) == static_cast<UINT>(-1) ||
        raw.header.dwType != RIM_TYPEMOUSE)
        return pellavin::Report::None;
    if ((raw.data.mouse.usFlags & MOUSE_MOVE_ABSOLUTE) != 0)
        return pellavin::Report::Absolute;
    // Neither motion nor a button nor the wheel: Wine 10 sends such a report after each move. It
    // tells nothing; a mouse on Windows has no reason to send one.
    if (raw.data.mouse.lLastX == 0 && raw.data.mouse.lLastY == 0 &&
        raw.data.mouse.usButtonFlags == 0)
        return pellavin::Report::Empty;
    return pellavin::THeard{raw.data.mouse.lLastX, raw.data.mouse.lLastY};
}

// The pointer sent to a monitor for another start, written to the trace with "debug"; a lock goes
// with it, set by the tick run at once.
LRESULT SendThePointer(pellavin::TAction what, LPARAM monitor) {
    const auto named = static_cast<std::int32_t>(monitor);
    const pellavin::TWent went = pellavin::Options.Debug
                                     ? pellavin::TracedGoto(desktop, what, named)
                                     : pellavin::GoToMonitor(desktop, what, named);
    if (went.What == pellavin::Went::Moved && !pellavin::Paused())
        ApplyPace(ticks, pellavin::HearAgain(desktop));
    return WentAnswer(went);
}

// An action from another start: false for a value no start sends.
bool Act(HWND frm, WPARAM what) {
    using pellavin::TAction;
    switch (static_cast<TAction>(what)) {
    case TAction::Stop:
        DestroyWindow(frm); // as taskkill's close would
        return true;
    case TAction::Pause:
        ApplyPace(ticks, pellavin::Pause(desktop));
        return true;
    case TAction::Resume:
    case TAction::Toggle: {
        const bool paused = pellavin::Paused();
        if (!paused && static_cast<TAction>(what) == TAction::Toggle) {
            ApplyPace(ticks, pellavin::Pause(desktop));
            return true;
        }
        ApplyPace(ticks, pellavin::Resume(desktop));
        if (paused && pellavin::Options.Debug)
            pellavin::TraceResume();
        return true;
    }
    case TAction::Status: // the lines follow by WM_GETTEXT
        return true;
    case TAction::Lock: // no ticks while paused, so nothing could hold a lock
        if (pellavin::Paused())
            return false;
        pellavin::ToggleLock();
        // Its tick sets it; a lock hears every report.
        ApplyPace(ticks, pellavin::HearAgain(desktop));
        return true;
    case TAction::Next: // answered in SendThePointer
    case TAction::Previous:
    case TAction::Goto:
    case TAction::Logon: // made by the start that asks, never sent
    case TAction::None:
        break;
    }
    return false;
}

// What "status" prints, worked out whenever the window's text is asked for: another process
// gets it marshalled by Windows, and nothing of it is kept anywhere.
void ComposeStatus(pellavin::TText& text) {
    pellavin::AddStatus(desktop, {PELLAVIN_VERSION, GetCurrentProcessId(), pellavin::Paused()},
                        text);
}

// The window is never shown; should anything activate it, it hides again.
void FormActivate(HWND frm) { ShowWindow(frm, SW_HIDE); }

LRESULT CALLBACK TfrmProc(HWND frm, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == action && action != 0) {
        if (const auto what = static_cast<pellavin::TAction>(wParam);
            pellavin::SendsThePointer(what))
            return SendThePointer(what, lParam);
        if (Act(frm, wParam))
            return Done;
    }
    if (message == WM_DISPLAYCHANGE) {
        // Handles may now name other monitors, and the pointer's pixel other coordinates.
        pellavin::ForgetThePlace(desktop);
        pellavin::ForgetPlaces();
        pellavin::ReadSizes(desktop); // the monitors may be others
        if (pellavin::Options.Debug)
            pellavin::TraceMonitors(desktop);
    }
    if (MayHaveGoneDeaf(message, wParam))
        ApplyPace(ticks, pellavin::HearAgain(desktop)); // and on to DefWindowProc
    switch (message) {
    case WM_GETTEXTLENGTH: {
        pellavin::TText text;
        ComposeStatus(text);
        return static_cast<LRESULT>(text.View().size());
    }
    case WM_GETTEXT: {
        if (wParam == 0)
            return 0;
        pellavin::TText text;
        ComposeStatus(text);
        const std::size_t length = std::min<std::size_t>(text.View().size(), wParam - 1);
        auto* to = reinterpret_cast<wchar_t*>(lParam);
        const char16_t* from = text.View().data();
        for (std::size_t i = 0; i < length; ++i)
            to[i] = static_cast<wchar_t>(from[i]);
        to[length] = 0;
        return static_cast<LRESULT>(length);
    }
    case WM_TIMER:
        if (wParam == tim) {
            timTimer();
            return 0;
        }
        break;
    case WM_INPUT: // only the report's kind and motion are read, and only for a tick
        ApplyPace(ticks, pellavin::TicksOnReports()
                             ? pellavin::MouseInput(desktop, ReportOf(lParam))
                             : pellavin::MouseInput(desktop));
        break; // handed on, so that Windows can free the report
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE)
            FormActivate(frm);
        return 0;
    case WM_DESTROY:              // closed from outside, as by taskkill without /f
        pellavin::LetGo(desktop); // a confinement of its own outlives the process
        WTSUnRegisterSessionNotification(frm);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(frm, message, wParam, lParam);
}

// The latest start wins: asks the running guard to close, as taskkill would, and waits until
// its mutex is free. The mutex is then held until this process ends. False when the running
// one does not make way (one running as administrator refuses a start without those rights).
bool BecomeTheGuard() {
    const ULONGLONG deadline = GetTickCount64() + MakeWayMs;
    HANDLE mutex = nullptr;
    for (DWORD wait = 0;; wait = AskAgainMs) {
        if (!mutex)
            mutex = CreateMutexW(nullptr, FALSE, GuardName);
        if (!mutex) // made by a guard with more rights: it can still be waited for
            mutex = OpenMutexW(SYNCHRONIZE, FALSE, GuardName);
        const DWORD got = mutex ? WaitForSingleObject(mutex, wait) : (Sleep(wait), WAIT_TIMEOUT);
        if (got == WAIT_OBJECT_0 || got == WAIT_ABANDONED)
            return true;
        if (GetTickCount64() >= deadline)
            return false;
        if (const HWND running = FindWindowW(Tfrm, Title))
            PostMessageW(running, WM_CLOSE, 0, 0);
    }
}

// Writes "status"'s lines where the user can see them: to a file or a pipe the output is redirected
// to (ASCII, as the lines are); to NUL, nothing; else to the console of the program that started
// this one (cmd.exe, PowerShell); else, with no console (a shortcut, Win+R), in a message box,
// unless box is false (a line that only tells how it went well: a box at each press of a shortcut
// key would be in the way).
void Tell(const wchar_t* text, bool box = true) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const DWORD type =
        out != nullptr && out != INVALID_HANDLE_VALUE ? GetFileType(out) : FILE_TYPE_UNKNOWN;
    // NUL is a character device but no console: what goes there is meant to vanish.
    DWORD mode = 0;
    const bool nul = type == FILE_TYPE_CHAR && !GetConsoleMode(out, &mode);
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || nul) {
        char utf8[4 * pellavin::TText::Capacity];
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
        DWORD written = 0;
        if ((size > 1 && WriteFile(out, utf8, static_cast<DWORD>(size - 1), &written, nullptr)) ||
            nul)
            return;
    }
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console =
            CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        DWORD written = 0;
        const bool told =
            console != INVALID_HANDLE_VALUE &&
            WriteConsoleW(console, text, static_cast<DWORD>(lstrlenW(text)), &written, nullptr);
        if (console != INVALID_HANDLE_VALUE)
            CloseHandle(console);
        FreeConsole();
        if (told)
            return;
    }
    if (!box)
        return;
    // Without the last line's end, which a box would show as an empty line.
    wchar_t shown[pellavin::TText::Capacity + 1];
    lstrcpynW(shown, text, static_cast<int>(std::size(shown)));
    if (const int length = lstrlenW(shown); length > 0 && shown[length - 1] == L'\n')
        shown[length - 1] = 0;
    MessageBoxW(nullptr, shown, Title, MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

// "status"'s lines, ended by whether the shortcut at logon starts Pellavin, and with which words:
// read here, by the start that asks, so that the guard never loads the shell.
void TellStatus(std::u16string_view lines) {
    pellavin::TText text;
    text.Add(lines);
    wchar_t words[1024];
    if (logon::ShortcutWords(words, std::size(words))) {
        const std::u16string_view read(reinterpret_cast<const char16_t*>(words),
                                       static_cast<std::size_t>(lstrlenW(words)));
        pellavin::AddLogonLine(text, &read);
    } else {
        pellavin::AddLogonLine(text, nullptr);
    }
    Tell(reinterpret_cast<const wchar_t*>(text.Terminated()));
}

// The running guard's status lines, marshalled from its window's text; false when it does not
// answer in time.
bool AskStatus(HWND running) {
    wchar_t text[pellavin::TText::Capacity + 1];
    DWORD_PTR length = 0;
    if (SendMessageTimeoutW(running, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, AnswerWithinMs, &length) == 0 ||
        length == 0 || length >= std::size(text))
        return false;
    TellStatus({reinterpret_cast<const char16_t*>(text), static_cast<std::size_t>(length)});
    return true;
}

// "logon WORDS": the shortcut at logon is made, or replaced, pointing at this very file with those
// words; then Pellavin starts with them now, and the one running makes way. "logon off": the
// shortcut goes, and the running one stays as it is.
int Logon() {
    const pellavin::TLogonWords read = pellavin::ReadLogonWords(desktop);
    const std::u16string_view typed = read.Words;
    if (!read.Ignored.empty()) {
        // Never the shortcut's: a comment pasted into cmd, or another action word.
        pellavin::TText ignored;
        ignored.Add("ignored: ").Escaped(read.Ignored).Add("\n");
        Tell(reinterpret_cast<const wchar_t*>(ignored.Terminated()));
    }
    if (read.Off) {
        if (logon::RemoveShortcut())
            return 0;
        Tell(L"Pellavin could not remove its shortcut from the Startup folder\n");
        return 1;
    }
    const std::u16string_view program = desktop.GetModulePath();
    constexpr std::size_t MostWords = 1024;
    if (program.empty() || program.size() >= MAX_PATH || typed.size() >= MostWords) {
        Tell(L"Pellavin could not make its shortcut in the Startup folder\n");
        return 1;
    }
    wchar_t path[MAX_PATH], words[MostWords];
    *std::copy(program.begin(), program.end(), path) = 0;
    *std::copy(typed.begin(), typed.end(), words) = 0;
    if (!logon::MakeShortcut(path, words)) {
        Tell(L"Pellavin could not make its shortcut in the Startup folder\n");
        return 1;
    }
    // With the command line the shortcut gives it.
    if (!start::Detached(path, typed)) {
        Tell(L"Pellavin made its shortcut at logon, but could not start now\n");
        return 1;
    }
    return 0;
}

// Hands the action to the guard running in this session and, for "stop", waits until it has
// ended; for "status", prints its answer. 0 when a running guard did it, 1 when none runs
// (nothing is started then).
int SendAction(pellavin::TAction what) {
    const bool status = what == pellavin::TAction::Status;
    const HWND running = FindWindowW(Tfrm, Title);
    if (!running || action == 0) {
        if (status)
            TellStatus(u"Pellavin is not running\n");
        else if (what == pellavin::TAction::Lock) // from a shortcut key: else nothing shows
            Tell(L"Pellavin is not running\n");
        return 1;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(running, &pid);
    const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    DWORD_PTR answer = 0;
    const bool done = SendMessageTimeoutW(running, action, static_cast<WPARAM>(what), 0,
                                          SMTO_ABORTIFHUNG, AnswerWithinMs, &answer) != 0 &&
                      answer == static_cast<DWORD_PTR>(Done);
    bool ended = true;
    if (done && what == pellavin::TAction::Stop && process)
        ended = WaitForSingleObject(process, MakeWayMs) == WAIT_OBJECT_0;
    if (status && !(done && AskStatus(running))) {
        Tell(L"Pellavin runs but does not answer\n");
        ended = false;
    }
    if (process)
        CloseHandle(process);
    return done && ended ? 0 : 1;
}

// "next", "previous" or "goto N": the running guard sends the pointer, to where it last left that
// monitor. When none runs, or it cannot be asked (run as administrator, it takes no message from a
// start without those rights), this start sends it, to the monitor's centre, and says so. 0 when
// the pointer went, or had no other monitor to go to; 1 when there is no such monitor or it could
// not be moved, with a line that says why.
int SendThePointerAction(pellavin::TAction what) {
    using pellavin::Went;
    const std::int32_t monitor = what == pellavin::TAction::Goto ? pellavin::ReadGoto(desktop) : 0;
    if (what == pellavin::TAction::Goto && monitor == 0) {
        Tell(L"goto takes a monitor's number, or primary: pellavin goto 2\n");
        return 1;
    }
    pellavin::TWent went;
    const char* why = nullptr; // why this start sent it itself
    const HWND running = FindWindowW(Tfrm, Title);
    DWORD_PTR answer = 0;
    if (!running || action == 0)
        why = "Pellavin is not running";
    else if (SendMessageTimeoutW(running, action, static_cast<WPARAM>(what), monitor,
                                 SMTO_ABORTIFHUNG, AnswerWithinMs, &answer) == 0)
        why = GetLastError() == ERROR_ACCESS_DENIED
                  ? "Pellavin runs as administrator and takes no word from here"
                  : "Pellavin runs but does not answer";
    else if (!ReadWentAnswer(answer, went))
        why = "The Pellavin running does not know this word";
    if (why != nullptr)
        went = pellavin::GoToMonitor(desktop, what, monitor);
    pellavin::TText text;
    switch (went.What) {
    case Went::Moved:
    case Went::Stayed:
        if (why == nullptr)
            return 0;
        text.Add(why);
        if (went.What == Went::Moved)
            text.Add(": the pointer went to the centre of monitor ").Number(went.Monitor);
        else
            text.Add(": the pointer stays, with no other monitor to go to");
        text.Add("\n");
        Tell(reinterpret_cast<const wchar_t*>(text.Terminated()), false);
        return 0;
    case Went::NoMonitor:
        if (went.Monitor == pellavin::PrimaryMonitor)
            text.Add("There is no primary monitor");
        else
            text.Add("There is no monitor ").Number(went.Monitor);
        text.Add(": this desktop has ").Number(static_cast<std::int64_t>(went.Count));
        text.Add(went.Count == 1 ? " monitor" : " monitors").Add(", numbered from the left\n");
        break;
    case Went::Refused:
        text.Add("Windows did not let Pellavin move the pointer\n");
        break;
    case Went::Unread:
        text.Add("Pellavin could not read where the pointer is\n");
        break;
    }
    Tell(reinterpret_cast<const wchar_t*>(text.Terminated()));
    return 1;
}

// A crash frees Pellavin's own confinement before the process goes: Windows keeps it otherwise.
LONG WINAPI Crashed(EXCEPTION_POINTERS*) {
    pellavin::FreeOwnClip(desktop);
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

int WINAPI wWinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE, _In_ PWSTR, _In_ int) {
    action = RegisterWindowMessageW(ActionMessage);
    // An action word: this start only tells the running guard, whatever else it is given.
    if (const pellavin::TAction what = pellavin::ReadAction(desktop);
        what == pellavin::TAction::Logon)
        return Logon();
    else if (pellavin::SendsThePointer(what))
        return SendThePointerAction(what);
    else if (what != pellavin::TAction::None)
        return SendAction(what);
    // The options come first: they decide how the ticks come.
    pellavin::ReadOptions(desktop);
    if (!BecomeTheGuard())
        return 1;
    SetUnhandledExceptionFilter(Crashed);
    if (pellavin::Options.Debug) {
        pellavin::SetTraceSink(
            [](void*, const char16_t* line) noexcept {
                OutputDebugStringW(reinterpret_cast<const wchar_t*>(line));
            },
            nullptr);
        pellavin::TraceStart(desktop);
    }

    WNDCLASSEXW tfrm{};
    tfrm.cbSize = sizeof tfrm;
    tfrm.lpfnWndProc = TfrmProc;
    tfrm.hInstance = instance;
    tfrm.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    tfrm.lpszClassName = Tfrm;
    if (!RegisterClassExW(&tfrm))
        return 1;

    // A tool window is never given a taskbar button; without WS_VISIBLE it is never shown,
    // so the start-up show state (a shortcut's "run minimised") has nothing to act on.
    const HWND frm = CreateWindowExW(WS_EX_TOOLWINDOW, Tfrm, Title, WS_POPUP, 0, 0, 0, 0, nullptr,
                                     nullptr, instance, nullptr);
    if (!frm)
        return 1;
    ticks.frm = frm;
    if (!ApplyPace(ticks, pellavin::StartPacing()))
        return 1;
    // Word of unlocks and reconnects; without it the other messages still reach the window.
    WTSRegisterSessionNotification(frm, NOTIFY_FOR_THIS_SESSION);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchMessageW(&message);
    pellavin::LetGo(desktop);
    return 0;
}
