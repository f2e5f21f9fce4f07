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
    Options.Scale = FindCleaned(line, u"scale") != npos;

    Options.Hold = HoldKey::None;
    if (auto i = FindCleaned(line, u"hold"); i != npos) {
        // The key's name follows at once in the cleaned text; none named is Ctrl.
        const auto follows = [&](std::u16string_view name) {
            std::size_t at = i, matched = 0;
            while (matched < name.size() && NextCleaned(line, at) == name[matched])
                ++matched;
            return matched == name.size();
        };
        Options.Hold = follows(u"shift") ? HoldKey::Shift
                       : follows(u"alt") ? HoldKey::Alt
                                         : HoldKey::Ctrl;
    }
}

TAction ReadAction(Desktop& desktop) noexcept {
    std::u16string_view line = desktop.GetCommandLineText();
    // The program's path, as Windows splits it off: up to the closing quote when it starts with
    // one, else up to the first space or tab.
    std::size_t end = 0;
    if (!line.empty() && line[0] == u'"') {
        end = line.find(u'"', 1);
        end = end == std::u16string_view::npos ? line.size() : end + 1;
    } else {
        while (end < line.size() && line[end] != u' ' && line[end] != u'\t')
            ++end;
    }
    const std::u16string_view arguments = line.substr(end);
    struct Word {
        std::u16string_view text;
        TAction action;
    };
    constexpr Word words[] = {{u"stop", TAction::Stop},
                              {u"pause", TAction::Pause},
                              {u"resume", TAction::Resume},
                              {u"toggle", TAction::Toggle}};
    TAction first = TAction::None;
    std::size_t firstEnd = std::u16string_view::npos;
    for (const Word& w : words)
        if (const auto at = FindCleaned(arguments, w.text); at < firstEnd)
            first = w.action, firstEnd = at;
    return first;
}

void MonitorsChanged() noexcept { PointerState.LastMon = nullptr; }

namespace {

// floor(a * b / d), exactly, for b and d below 2^34 and a < d (so the result is below b). The
// product can need 68 bits: b is split at bit 17, so that each partial product and remainder
// fits in 52.
std::uint64_t MulDiv(std::uint64_t a, std::uint64_t b, std::uint64_t d) {
    const std::uint64_t high = a * (b >> 17), low = a * (b & 0x1FFFF);
    return (high / d << 17) + (((high % d) << 17) + low) / d;
}

} // namespace

std::int32_t ScaleAlong(std::int32_t v, std::int32_t fromLow, std::int32_t fromHigh,
                        std::int32_t toLow, std::int32_t toHigh) noexcept {
    const Coord clamped = v < fromLow ? fromLow : v >= fromHigh ? Coord{fromHigh} - 1 : v;
    const auto offset = static_cast<std::uint64_t>(clamped - fromLow);
    const auto from = static_cast<std::uint64_t>(Coord{fromHigh} - fromLow);
    const auto to = static_cast<std::uint64_t>(Coord{toHigh} - toLow);
    return static_cast<std::int32_t>(toLow +
                                     static_cast<Coord>(MulDiv(2 * offset + 1, to, 2 * from)));
}

namespace {

// The sides of its monitor that the pointer pushes strictly outwards against, in the order
// right, left, top, bottom. Only a push counts: sliding along the last column (to a scroll bar
// or a close button) must never jump.
struct Pushed {
    bool On[4];
    bool Any() const { return On[0] || On[1] || On[2] || On[3]; }
};

Pushed PushedSides(TPoint P, const TRect& rect) {
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    return {{X == Coord{rect.Right} - 1 && X > PX, X == rect.Left && X < PX,
             Y == rect.Top && Y < PY, Y == Coord{rect.Bottom} - 1 && Y > PY}};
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
    HMONITOR Mon = nullptr;
    Coord X = 0, Y = 0;                // the pointer
    Coord L = 0, T = 0, Rt = 0, B = 0; // its monitor
    Wall Walls[4];                     // right, left, top, bottom: the order they are tried in
};

WallSearch StartWalls(TPoint P, HMONITOR Mon, const TRect& rect, const Pushed& pushed) {
    WallSearch s;
    s.Mon = Mon;
    s.X = P.X, s.Y = P.Y;
    s.L = rect.Left, s.T = rect.Top, s.Rt = rect.Right, s.B = rect.Bottom;
    for (int i = 0; i < 4; ++i)
        s.Walls[i].Pushed = pushed.On[i];
    return s;
}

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

// The monitors as one listing gives them: taken at most once a tick, and only when "scale" needs
// them. Nothing is allocated. A desktop with more monitors than it holds has no partners, and
// "nearest" then finds its walls as that same listing goes by, so that no tick lists twice.
struct Layout {
    static constexpr std::size_t Capacity = 64;
    TPoint P;     // the pointer...
    HMONITOR Mon; // ...on this monitor
    Desktop* From = nullptr;
    bool Taken = false;
    std::size_t Count = 0;
    HMONITOR Handles[Capacity];
    TRect Rects[Capacity];
    bool WallsFed = false; // past Capacity: Walls saw every monitor listed
    WallSearch Walls;

    Layout(TPoint pointer, HMONITOR mon) : P(pointer), Mon(mon) {}

    bool Complete() const { return Count <= Capacity; }
    std::size_t Kept() const { return Count < Capacity ? Count : Capacity; }

    void Take(Desktop& desktop) noexcept {
        if (Taken)
            return;
        Taken = true;
        From = &desktop;
        desktop.ListMonitors(Keep, this);
    }

    static void Keep(void* context, HMONITOR monitor, const TRect& rect) noexcept {
        Layout& l = *static_cast<Layout*>(context);
        if (l.Count < Capacity) {
            l.Handles[l.Count] = monitor;
            l.Rects[l.Count] = rect;
        } else {
            if (l.Count == Capacity && Options.Nearest)
                l.FeedWalls();
            if (l.WallsFed)
                VisitBeyond(&l.Walls, monitor, rect);
        }
        ++l.Count;
    }

    // The listing outgrows what is kept: the walls start from what it holds so far.
    void FeedWalls() noexcept {
        TRect rect;
        if (!From->GetMonitorRect(Mon, rect))
            return; // nothing is found without the pointer's monitor, as in the search itself
        Walls = StartWalls(P, Mon, rect, PushedSides(P, rect));
        WallsFed = true;
        for (std::size_t i = 0; i < Capacity; ++i)
            VisitBeyond(&Walls, Handles[i], Rects[i]);
    }

    // Its index, or Capacity when it is not listed.
    std::size_t Find(HMONITOR monitor) const {
        for (std::size_t i = 0; i < Kept(); ++i)
            if (Handles[i] == monitor)
                return i;
        return Capacity;
    }
};

enum class Side { Right, Left, Top, Bottom };
constexpr Side Sides[] = {Side::Right, Side::Left, Side::Top, Side::Bottom}; // the order tried

Side Opposite(Side s) {
    switch (s) {
    case Side::Right:
        return Side::Left;
    case Side::Left:
        return Side::Right;
    case Side::Top:
        return Side::Bottom;
    case Side::Bottom:
        break;
    }
    return Side::Top;
}

bool Vertical(Side s) { return s == Side::Right || s == Side::Left; }

bool HoldsAPixel(const TRect& r) { return r.Left < r.Right && r.Top < r.Bottom; }

// Whether b lies right against a's side s and shares a stretch of it, not only a corner point.
// Only a monitor that holds a pixel touches anything.
bool Touches(const TRect& a, Side s, const TRect& b) {
    if (!HoldsAPixel(b))
        return false;
    const bool rows = a.Top < b.Bottom && b.Top < a.Bottom;
    const bool columns = a.Left < b.Right && b.Left < a.Right;
    switch (s) {
    case Side::Right:
        return b.Left == a.Right && rows;
    case Side::Left:
        return b.Right == a.Left && rows;
    case Side::Top:
        return b.Bottom == a.Top && columns;
    case Side::Bottom:
        break;
    }
    return b.Top == a.Bottom && columns;
}

// Whether p lies beyond a's side s.
bool Beyond(Coord x, Coord y, const TRect& a, Side s) {
    switch (s) {
    case Side::Right:
        return x >= a.Right;
    case Side::Left:
        return x < a.Left;
    case Side::Top:
        return y < a.Top;
    case Side::Bottom:
        break;
    }
    return y >= a.Bottom;
}

// The partner of monitor a across its side s, or Capacity: the only monitor that touches that
// side, when a is the only one that touches the partner's opposite side.
std::size_t Partner(const Layout& l, std::size_t a, Side s) {
    constexpr std::size_t None = Layout::Capacity;
    if (!l.Complete() || a >= l.Count || !HoldsAPixel(l.Rects[a]))
        return None;
    std::size_t found = None;
    for (std::size_t j = 0; j < l.Count; ++j)
        if (j != a && Touches(l.Rects[a], s, l.Rects[j])) {
            if (found != None)
                return None;
            found = j;
        }
    if (found == None)
        return None;
    for (std::size_t k = 0; k < l.Count; ++k)
        if (k != a && k != found && Touches(l.Rects[found], Opposite(s), l.Rects[k]))
            return None;
    return found;
}

// The point's place along the side s of from, mapped onto the same side of to.
std::int32_t MapAcross(TPoint p, const TRect& from, const TRect& to, Side s) {
    return Vertical(s) ? ScaleAlong(p.Y, from.Top, from.Bottom, to.Top, to.Bottom)
                       : ScaleAlong(p.X, from.Left, from.Right, to.Left, to.Right);
}

// When P lies beyond a side of monitor a across which b is its partner, P's place along that
// side becomes source's, mapped from a onto b, and the answer is true.
bool MapOntoSharedSide(const Layout& l, std::size_t a, std::size_t b, TPoint source, TPoint& P) {
    for (const Side side : Sides)
        if (Partner(l, a, side) == b && Beyond(P.X, P.Y, l.Rects[a], side)) {
            (Vertical(side) ? P.Y : P.X) = MapAcross(source, l.Rects[a], l.Rects[b], side);
            return true;
        }
    return false;
}

// What the search works with besides the pointer: its monitor's listing (with "scale"), and the
// monitor of the candidate it accepted.
struct Search {
    Desktop& desktop;
    Layout& layout;
    HMONITOR accepted = nullptr;
};

bool Accept(Search& s, TPoint& P, HMONITOR Mon, Coord x, Coord y) noexcept {
    if (!FitsInt32(x) || !FitsInt32(y))
        return false;
    const HMONITOR target =
        s.desktop.MonitorFromPoint({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
    if (target == nullptr || target == Mon)
        return false;

    if (Options.MidEdge) {
        TRect r;
        if (!s.desktop.GetMonitorRect(target, r))
            return false;
        // Land on the middle of the crossed edge; a horizontal crossing takes precedence.
        if (x != P.X)
            y = (Coord{r.Top} + r.Bottom) / 2;
        else if (y != P.Y)
            x = (Coord{r.Left} + r.Right) / 2;
    }

    P = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    s.accepted = target;
    return true;
}

// The edge and corner candidates for the pointer at P on monitor Mon with rectangle rect.
bool TryEdgesAndCorners(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Coord X = P.X, Y = P.Y;
    const Coord PX = PointerState.LastPos.X, PY = PointerState.LastPos.Y;
    const Coord M = EdgeMargin;
    const Coord L = rect.Left, T = rect.Top, Rt = rect.Right, B = rect.Bottom;

    // Equality counts as not moving, in either direction.
    const bool notRight = X <= PX, notLeft = X >= PX, notDown = Y <= PY, notUp = Y >= PY;
    const auto Try = [&](Coord x, Coord y) { return Accept(search, P, Mon, x, y); };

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

// From a stretch of edge with no monitor right beyond it, onto the nearest point of a monitor
// further along that edge.
bool TryNearestBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Pushed pushed = PushedSides(P, rect);
    if (!pushed.Any())
        return false;

    // The listing "scale" took this tick serves as well.
    const Layout& l = search.layout;
    WallSearch s = StartWalls(P, Mon, rect, pushed);
    if (!l.Taken)
        search.desktop.ListMonitors(VisitBeyond, &s);
    else if (l.Complete())
        for (std::size_t i = 0; i < l.Count; ++i)
            VisitBeyond(&s, l.Handles[i], l.Rects[i]);
    else if (l.WallsFed)
        s = l.Walls;
    else
        return false;
    for (const Wall& wall : s.Walls)
        if (wall.Found && Accept(search, P, Mon, wall.X, wall.Y))
            return true;
    return false;
}

// "scale": a target the corner and edge candidates found beyond a side of the pointer's monitor,
// on its partner across that side, takes the pointer's own place along the side, mapped.
void MapOntoPartner(Search& search, TPoint& P, TPoint pointer, HMONITOR Mon) noexcept {
    Layout& l = search.layout;
    l.Take(search.desktop);
    const std::size_t a = l.Find(Mon), t = l.Find(search.accepted);
    if (a != Layout::Capacity && t != Layout::Capacity)
        MapOntoSharedSide(l, a, t, pointer, P);
}

// "scale": from a stretch of a side with nothing right beyond it, onto the first column or row
// of the partner across that side, at the mapped place.
bool TryPartnerBeyond(Search& search, TPoint& P, HMONITOR Mon, const TRect& rect) noexcept {
    const Pushed pushed = PushedSides(P, rect);
    if (!pushed.Any())
        return false;
    Layout& l = search.layout;
    l.Take(search.desktop);
    const std::size_t a = l.Find(Mon);
    if (a == Layout::Capacity || !l.Complete())
        return false;
    const Coord X = P.X, Y = P.Y;
    for (int i = 0; i < 4; ++i) {
        const Side side = Sides[i];
        if (!pushed.On[i])
            continue;
        const Coord bx = side == Side::Right ? Coord{rect.Right} : side == Side::Left ? X - 1 : X;
        const Coord by = side == Side::Bottom ? Coord{rect.Bottom} : side == Side::Top ? Y - 1 : Y;
        bool beyond = false;
        for (std::size_t j = 0; j < l.Count && !beyond; ++j) {
            const TRect& m = l.Rects[j];
            beyond = m.Left <= bx && bx < m.Right && m.Top <= by && by < m.Bottom;
        }
        const std::size_t b = Partner(l, a, side);
        if (beyond || b == Layout::Capacity)
            continue;
        const TRect& to = l.Rects[b];
        const std::int32_t along = MapAcross(P, rect, to, side);
        const TPoint target = side == Side::Right  ? TPoint{to.Left, along}
                              : side == Side::Left ? TPoint{to.Right - 1, along}
                              : side == Side::Top  ? TPoint{along, to.Bottom - 1}
                                                   : TPoint{along, to.Top};
        // Where monitors overlap, the point may belong to another one: it must be the partner's.
        if (search.desktop.MonitorFromPoint(target) != l.Handles[b])
            continue;
        P = target;
        search.accepted = l.Handles[b];
        return true;
    }
    return false;
}

bool Find(Search& search, TPoint& P, HMONITOR Mon) noexcept {
    Desktop& desktop = search.desktop;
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
    if (Options.MidEdge && Accept(search, P, Mon, 2 * X - PX, 2 * Y - PY))
        return true;

    if (!fetched && !desktop.GetMonitorRect(Mon, rect))
        return false;
    const TPoint pointer = P;
    if (TryEdgesAndCorners(search, P, Mon, rect)) {
        if (Options.Scale && !Options.MidEdge)
            MapOntoPartner(search, P, pointer, Mon);
        return true;
    }
    return (Options.Scale && TryPartnerBeyond(search, P, Mon, rect)) ||
           (Options.Nearest && TryNearestBeyond(search, P, Mon, rect));
}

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

// Whether a jump to P is left alone, and why: while a window is dragged, Windows holds the
// pointer at the edge so that it can snap there; while the hold key is down, the user wants the
// pointer at the edge (a close button, a scroll bar); a pointer the user cannot see (hidden or
// taken away by a game that reads the mouse itself, or put away while touch or pen is used) must
// stay, or the next click would leave the game; a pointer confined to a game's window would only
// be slid along the clip's edge. Each question is asked only once the one before lets the jump
// go.
TickResult LeftAlone(Desktop& desktop, TPoint P) noexcept {
    return Options.Snap && desktop.IsWindowDragged()                          ? TickResult::Drag
           : Options.Hold != HoldKey::None && desktop.IsKeyDown(Options.Hold) ? TickResult::Kept
           : !PointerShown(desktop)                                           ? TickResult::Hidden
           : Confined(desktop, P)                                             ? TickResult::Confined
                                                                              : TickResult::None;
}

// "scale": the pointer has come from the previous monitor onto its partner across a side, as
// Windows moves it, at the same row or column. It is put at the mapped place instead; this
// corrects a crossing already made, so no cool-down holds it and it starts none. False when the
// pointer did not come across a shared side.
bool CorrectCrossing(Desktop& desktop, Layout& l, TPoint P, HMONITOR Mon, TPoint* target,
                     TickResult& result) noexcept {
    l.Take(desktop);
    const std::size_t a = l.Find(PointerState.LastMon), b = l.Find(Mon);
    TPoint mapped = P;
    if (a == Layout::Capacity || b == Layout::Capacity || !MapOntoSharedSide(l, a, b, P, mapped))
        return false;
    PointerState.LastMon = Mon;
    PointerState.LastPos = P;
    result = TickResult::None;
    if (mapped == P)
        return true;
    if (target != nullptr)
        *target = mapped;
    result = LeftAlone(desktop, mapped);
    if (result != TickResult::None)
        return true;
    if (!desktop.SetCursorPos(mapped.X, mapped.Y)) {
        result = TickResult::Refused; // the pointer stays where Windows put it
        return true;
    }
    PointerState.LastPos = mapped;
    result = TickResult::Jump;
    return true;
}

} // namespace

bool TryTarget(Desktop& desktop, TPoint& P, HMONITOR Mon, Coord x, Coord y) noexcept {
    Layout layout{P, Mon};
    Search search{desktop, layout};
    return Accept(search, P, Mon, x, y);
}

bool FindCrossing(Desktop& desktop, TPoint& P, HMONITOR Mon) noexcept {
    Layout layout{P, Mon};
    Search search{desktop, layout};
    return Find(search, P, Mon);
}

TickResult CheckPointer(Desktop& desktop, TPoint* target) noexcept {
    TPoint P;
    if (!desktop.GetCursorPos(P))
        return TickResult::Unread;
    if (P == PointerState.LastPos)
        return TickResult::Still;
    const HMONITOR Mon = desktop.MonitorFromPoint(P);
    if (Mon == nullptr)
        return TickResult::Offscreen;

    Layout layout{P, Mon};
    if (Options.Scale && PointerState.LastMon != nullptr && Mon != PointerState.LastMon) {
        if (TickResult corrected; CorrectCrossing(desktop, layout, P, Mon, target, corrected))
            return corrected;
    }

    const TPoint seen = P;
    Search search{desktop, layout};
    TickResult result = TickResult::None;
    PointerState.LastMon = Mon;
    if (Find(search, P, Mon)) {
        if (target != nullptr)
            *target = P;
        // The pointer's own position is kept, so that dropping the window, showing the pointer
        // or freeing it again makes no jump.
        if (const TickResult leftAlone = LeftAlone(desktop, P); leftAlone != TickResult::None) {
            PointerState.LastPos = seen;
            return leftAlone;
        }
        bool allowed = true;
        const double lastJump = PointerState.LastJump;
        if (Options.Lag > 0) {
            const double now = Days(desktop.MonotonicMs());
            allowed = PointerState.LastJump + Options.Lag + HalfMs < now;
            if (allowed)
                PointerState.LastJump = Days(desktop.MonotonicMs());
        }
        if (allowed && !desktop.SetCursorPos(P.X, P.Y)) {
            // Not moved (a window of higher rights is in front): the pointer is where it was, on
            // its own monitor, and the next push tries again.
            PointerState.LastJump = lastJump;
            PointerState.LastPos = seen;
            return TickResult::Refused;
        }
        if (allowed)
            PointerState.LastMon = search.accepted;
        result = allowed ? TickResult::Jump : TickResult::Held;
    }
    // Also after a held-back jump: the next tick then measures movement from the target.
    PointerState.LastPos = P;
    return result;
}

} // namespace pellavin
