#include "guard/guard.h"

#include <string_view>

namespace pellavin {

TOptions Options;
TPointerState PointerState;

namespace {

// Coordinates are widened so that no sum, difference or halving can overflow; a point
// outside the 32-bit range lies on no monitor.
using Coord = std::int64_t;

bool FitsInt32(Coord v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

double Days(std::int64_t ms) { return static_cast<double>(ms) / MsPerDay; }

// Clock readings are whole milliseconds; comparing with half a millisecond to spare keeps
// rounding in the days arithmetic from deciding a jump that falls exactly on the boundary.
constexpr double HalfMs = 0.5 / MsPerDay;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The command line as the options read it: ASCII letters lower-cased and everything but
// a-z and 0-9 dropped (answered as 0), so that "/LAG=250", "-lag 250" and "lag250" read the
// same. Worked out as the text is walked, so that nothing is copied or allocated.
char16_t Cleaned(char16_t c) {
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    return IsDigit(c) || (c >= u'a' && c <= u'z') ? c : 0;
}

// The next code unit of the cleaned text at or after line[i], moving i past it; 0 at the end.
char16_t NextCleaned(std::u16string_view line, std::size_t& i) {
    while (i < line.size())
        if (const char16_t c = Cleaned(line[i++]))
            return c;
    return 0;
}

// Where the cleaned text goes on after the first occurrence of word in it, or npos.
std::size_t FindCleaned(std::u16string_view line, std::u16string_view word) {
    for (std::size_t start = 0; start < line.size(); ++start) {
        if (Cleaned(line[start]) != word[0])
            continue;
        std::size_t i = start, matched = 0;
        while (matched < word.size() && NextCleaned(line, i) == word[matched])
            ++matched;
        if (matched == word.size())
            return i;
    }
    return std::u16string_view::npos;
}

} // namespace

void ReadOptions(Desktop& desktop) noexcept {
    const std::u16string_view line = desktop.GetCommandLineText();
    constexpr auto npos = std::u16string_view::npos;

    Options.Corners = FindCleaned(line, u"corners") != npos;

    Options.Lag = 0;
    if (auto i = FindCleaned(line, u"lag"); i != npos) {
        constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
        std::int32_t n = 0;
        for (char16_t c; IsDigit(c = NextCleaned(line, i));) {
            const std::int32_t digit = c - u'0';
            n = n > (Max - digit) / 10 ? Max : n * 10 + digit; // too many digits: the longest lag
        }
        if (n == 0)
            n = 500;
        Options.Lag = static_cast<double>(static_cast<long double>(n) / 24 / 60 / 60 / 1000);
    }

    PointerState.LastJump = NoJumpYet;
    Options.MidEdge = FindCleaned(line, u"midedge") != npos;
    Options.Nearest = FindCleaned(line, u"nearest") != npos;
    Options.Snap = FindCleaned(line, u"snap") != npos;
    Options.Instant = FindCleaned(line, u"instant") != npos;
}

bool TryTarget(Desktop& desktop, TPoint& P, HMONITOR Mon, Coord x, Coord y) noexcept {
    if (!FitsInt32(x) || !FitsInt32(y))
        return false;
    const HMONITOR target =
        desktop.MonitorFromPoint({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    if (target == nullptr || target == Mon)
        return false;

    if (Options.MidEdge) {
        TRect r;
        if (!desktop.GetMonitorRect(target, r))
            return false;
        // Land on the middle of the crossed edge; a horizontal crossing takes precedence.
        if (x != P.X)
            y = (Coord{r.Top} + r.Bottom) / 2;
        else if (y != P.Y)
            x = (Coord{r.Left} + r.Right) / 2;
    }

    P = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    return true;
}

namespace {

// The edge and corner candidates for the pointer at P on monitor Mon with rectangle rect.
bool TryEdgesAndCorners(Desktop& desktop, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    const Coord M = EdgeMargin;
    const Coord L = rect.Left, T = rect.Top, Rt = rect.Right, B = rect.Bottom;

    // Equality counts as not moving, in either direction.
    const bool notRight = X <= PX, notLeft = X >= PX, notDown = Y <= PY, notUp = Y >= PY;
    const auto Try = [&](Coord x, Coord y) { return TryTarget(desktop, P, Mon, x, y); };

    // At a corner: the diagonal neighbour, then beyond the side edge, then beyond the
    // top or bottom edge, each one pixel inward from the corner.
    if (Y == T && X == L)
        return Try(L - M, T - M) || (notRight && Try(L - M, T + M)) ||
               (notDown && Try(L + M, T - M));
    if (Y == T && X == Rt - 1)
        return Try(Rt - 1 + M, T - M) || (notLeft && Try(Rt - 1 + M, T + M)) ||
               (notDown && Try(Rt - 1 - M, T - M));
    if (Y == T)
        return notDown && Try(X, T - M);
    if (Y == B - 1 && X == L)
        return Try(L - M, B - 1 + M) || (notRight && Try(L - M, B - 1 - M)) ||
               (notUp && Try(L + M, B - 1 + M));
    if (Y == B - 1 && X == Rt - 1)
        return Try(Rt - 1 + M, B - 1 + M) || (notLeft && Try(Rt - 1 + M, B - 1 - M)) ||
               (notUp && Try(Rt - 1 - M, B - 1 + M));
    if (Y == B - 1)
        return notUp && Try(X, B - 1 + M);
    // A last-column pointer moving left falls through to the next rows.
    if (X == Rt - 1 && notLeft)
        return Try(Rt - 1 + M, Y);
    if (X == L && notRight)
        return Try(L - M, Y);
    return false;
}

// A side of the pointer's monitor that it pushes against, and the nearest point found so far
// on a monitor right beyond it.
struct Wall {
    bool Pushed = false;
    bool Found = false;
    Coord X = 0, Y = 0;
    Coord Distance = 0; // along the edge, from the pointer
};

struct WallSearch {
    HMONITOR Mon;
    Coord X, Y;        // the pointer
    Coord L, T, Rt, B; // its monitor
    Wall Walls[4];     // right, left, top, bottom: the order they are tried in
};

Coord Clamp(Coord v, Coord low, Coord high) { return v < low ? low : v > high ? high : v; }
Coord Distance(Coord a, Coord b) { return a < b ? b - a : a - b; }

void Offer(Wall& wall, Coord x, Coord y, Coord distance) {
    // Strictly nearer: on a tie the monitor listed first keeps it.
    if (wall.Pushed && (!wall.Found || distance < wall.Distance))
        wall = {true, true, x, y, distance};
}

void VisitBeyond(void* context, HMONITOR monitor, const TRect& m) noexcept {
    WallSearch& s = *static_cast<WallSearch*>(context);
    if (monitor == s.Mon)
        return;
    // Sharing a stretch of the edge, not only a corner point.
    if (m.Top < s.B && m.Bottom > s.T) {
        const Coord y = Clamp(s.Y, m.Top, Coord{m.Bottom} - 1);
        if (m.Left == s.Rt)
            Offer(s.Walls[0], s.Rt, y, Distance(y, s.Y));
        if (m.Right == s.L)
            Offer(s.Walls[1], s.L - 1, y, Distance(y, s.Y));
    }
    if (m.Left < s.Rt && m.Right > s.L) {
        const Coord x = Clamp(s.X, m.Left, Coord{m.Right} - 1);
        if (m.Bottom == s.T)
            Offer(s.Walls[2], x, s.T - 1, Distance(x, s.X));
        if (m.Top == s.B)
            Offer(s.Walls[3], x, s.B, Distance(x, s.X));
    }
}

// From a stretch of edge with no monitor right beyond it, onto the nearest point of a monitor
// further along that edge. Only a push counts: sliding along the last column (to a scroll bar
// or a close button) must never jump.
bool TryNearestBeyond(Desktop& desktop, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    const Coord L = rect.Left, T = rect.Top, Rt = rect.Right, B = rect.Bottom;
    const bool right = X == Rt - 1 && X > PX, left = X == L && X < PX;
    const bool top = Y == T && Y < PY, bottom = Y == B - 1 && Y > PY;
    if (!right && !left && !top && !bottom)
        return false;

    WallSearch s{Mon, X, Y, L, T, Rt, B, {{right}, {left}, {top}, {bottom}}};
    desktop.ListMonitors(VisitBeyond, &s);
    for (const Wall& wall : s.Walls)
        if (wall.Found && TryTarget(desktop, P, Mon, wall.X, wall.Y))
            return true;
    return false;
}

} // namespace

bool FindCrossing(Desktop& desktop, TPoint& P, HMONITOR Mon) noexcept {
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    const Coord M = EdgeMargin;

    TRect rect;
    bool fetched = false;
    if (Options.Corners) {
        if (!desktop.GetMonitorRect(Mon, rect))
            return false;
        fetched = true;
        const Coord L = rect.Left, T = rect.Top, Rt = rect.Right, B = rect.Bottom;
        const bool nearRow = (T - M <= Y && Y <= T + M) || (B - M <= Y && Y <= B + M);
        const bool nearColumn = (L - M <= X && X <= L + M) || (Rt - M <= X && X <= Rt + M);
        if (!nearRow || !nearColumn)
            return false;
    }

    // Where the pointer would be if it repeated its last movement.
    if (Options.MidEdge && TryTarget(desktop, P, Mon, 2 * X - PX, 2 * Y - PY))
        return true;

    if (!fetched && !desktop.GetMonitorRect(Mon, rect))
        return false;
    return TryEdgesAndCorners(desktop, P, Mon, rect) ||
           (Options.Nearest && TryNearestBeyond(desktop, P, Mon, rect));
}

namespace {

// Whether the user can see the pointer. With no cursor at all, the program in front has taken
// it away; unless nothing or the desktop window is in front, where Wine gives no cursor either
// (on Windows the shell's desktop sets the arrow, so this spares nothing there).
bool PointerShown(Desktop& desktop) noexcept {
    switch (desktop.GetCursorShow()) {
    case CursorShow::Hidden:
        return false;
    case CursorShow::Taken:
        return desktop.GetForeground() != Foreground::Window;
    case CursorShow::Shown:
        break;
    }
    return true;
}

// Whether a program keeps the pointer inside a rectangle that P lies outside. Windows would
// slide such a jump along the rectangle's edge; a clip that cannot be read confines nothing.
bool Confined(Desktop& desktop, TPoint P) noexcept {
    TRect clip;
    return desktop.GetClipCursor(clip) &&
           !(clip.Left <= P.X && P.X < clip.Right && clip.Top <= P.Y && P.Y < clip.Bottom);
}

} // namespace

TickResult CheckPointer(Desktop& desktop, TPoint* target) noexcept {
    TPoint P;
    if (!desktop.GetCursorPos(P))
        return TickResult::Unread;
    if (P == PointerState.LastPos)
        return TickResult::Still;
    const HMONITOR Mon = desktop.MonitorFromPoint(P);
    if (Mon == nullptr)
        return TickResult::Offscreen;

    const TPoint seen = P;
    TickResult result = TickResult::None;
    if (FindCrossing(desktop, P, Mon)) {
        if (target != nullptr)
            *target = P;
        // Left alone: while a window is dragged, Windows holds the pointer at the edge so that
        // it can snap there; a pointer the user cannot see (hidden or taken away by a game that
        // reads the mouse itself, or put away while touch or pen is used) must stay, or the next
        // click would leave the game; a pointer confined to a game's window would only be slid
        // along the clip's edge. Each question is asked only once the one before lets the jump
        // go. The pointer's own position is kept, so that dropping the window, showing the
        // pointer or freeing it again makes no jump.
        const TickResult leftAlone = Options.Snap && desktop.IsWindowDragged() ? TickResult::Drag
                                     : !PointerShown(desktop)                  ? TickResult::Hidden
                                     : Confined(desktop, P) ? TickResult::Confined
                                                            : TickResult::None;
        if (leftAlone != TickResult::None) {
            PointerState.LastPos = seen;
            return leftAlone;
        }
        bool allowed = true;
        if (Options.Lag > 0) {
            const double now = Days(desktop.MonotonicMs());
            allowed = PointerState.LastJump + Options.Lag + HalfMs < now;
            if (allowed)
                PointerState.LastJump = Days(desktop.MonotonicMs());
        }
        if (allowed)
            desktop.SetCursorPos(P.X, P.Y);
        result = allowed ? TickResult::Jump : TickResult::Held;
    }
    // Also after a held-back jump: the next tick then measures movement from the target.
    PointerState.LastPos = P;
    return result;
}

} // namespace pellavin
