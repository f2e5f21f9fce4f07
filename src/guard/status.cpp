// The lines "status" prints: how the running guard was started and how it sees the desktop.
#include "guard/status.h"

#include "guard/keep.h"
#include "guard/numbering.h"
#include "guard/options.h"
#include "guard/physical.h"
#include "guard/scale.h"
#include "guard/walls.h"

#include <cmath>
#include <optional>

namespace pellavin {

namespace {

// Beyond them the line says how many more.
constexpr std::size_t MostListed = MostMonitors;

struct Listed {
    TRect rects[MostListed];
    HMONITOR handles[MostListed];
    std::size_t count = 0;
    std::size_t more = 0;
};

void AddRect(TText& text, const TRect& r) {
    text.Add("(").Number(r.Left).Add(",").Number(r.Top).Add(")-(");
    text.Number(r.Right).Add(",").Number(r.Bottom).Add(")");
}

} // namespace

namespace {

// The monitors in order of place, the first MostListed of them.
void ListInPlace(Desktop& desktop, Listed& listed) {
    desktop.ListMonitors(
        [](void* context, HMONITOR monitor, const TRect& rect) noexcept {
            Listed& l = *static_cast<Listed*>(context);
            if (l.count == MostListed) {
                ++l.more;
                return;
            }
            // Kept in order of place as they come.
            std::size_t at = l.count++;
            for (; at > 0 && BeforeInPlace(rect, l.rects[at - 1]); --at)
                l.rects[at] = l.rects[at - 1], l.handles[at] = l.handles[at - 1];
            l.rects[at] = rect;
            l.handles[at] = monitor;
        },
        &listed);
}

// The monitors line of a listing in order of place.
void AddListed(const Listed& listed, TText& text) {
    text.Add("monitors:");
    if (listed.count == 0)
        text.Add(" none");
    for (std::size_t i = 0; i < listed.count; ++i) {
        text.Add(i == 0 ? " " : "; ").Number(static_cast<std::int64_t>(i + 1)).Add(" ");
        AddRect(text, listed.rects[i]);
        if (IsPrimary(listed.rects[i]))
            text.Add(" primary");
        // With "physical", the size it goes by and where it came from.
        if (Options.Physical) {
            text.Add(" ");
            const TMonitorSize* size = SizesEntry(listed.handles[i], listed.rects[i]);
            AddSize(text, size != nullptr ? *size : TMonitorSize{});
        }
    }
    if (listed.more > 0)
        text.Add(" and ").Number(static_cast<std::int64_t>(listed.more)).Add(" more");
}

// With "physical", how each pair it maps stands on the desk, and what says so: "level: 1 and 2 at
// row 783 of both, by Windows' arrangement; 2 and 3 at their left edges, by align".
void AddLevels(const Layout& l, const Listed& listed, TText& text) {
    text.Add("level:");
    bool any = false;
    for (std::size_t i = 0; i < listed.count; ++i)
        for (const Side s : {Side::Right, Side::Bottom}) { // each pair once
            const std::size_t a = l.Find(listed.handles[i]);
            const std::size_t b = a == Layout::Capacity ? a : PhysicalPartner(l, a, s);
            if (b == Layout::Capacity)
                continue;
            std::size_t j = 0;
            while (j < listed.count && listed.handles[j] != l.Handles[b])
                ++j;
            const TRect &A = l.Rects[a], &B = l.Rects[b];
            const bool rows = LeftOrRight(s);
            const TLevel level =
                rows ? LevelOf(A.Top, A.Bottom, B.Top, B.Bottom, Options.Alignment.SideBySide)
                     : LevelOf(A.Left, A.Right, B.Left, B.Right, Options.Alignment.Stacked);
            text.Add(any ? "; " : " ").Number(static_cast<std::int64_t>(i + 1)).Add(" and ");
            text.Number(static_cast<std::int64_t>(j + 1)).Add(" at ");
            switch (level.What) {
            case Level::Tops:
                text.Add(rows ? "their tops" : "their left edges");
                break;
            case Level::Middles:
                text.Add("their middles");
                break;
            case Level::Bottoms:
                text.Add(rows ? "their bottoms" : "their right edges");
                break;
            case Level::Row:
                text.Add(rows ? "row " : "column ");
                text.Number(static_cast<std::int64_t>(std::floor(level.Row + 0.5))).Add(" of both");
                break;
            }
            text.Add(level.ByAlign ? ", by align" : ", by Windows' arrangement");
            any = true;
        }
    if (!any)
        text.Add(" no pair with both sizes");
}

} // namespace

void AddMonitorsLine(Desktop& desktop, TText& text) noexcept {
    Listed listed;
    ListInPlace(desktop, listed);
    AddListed(listed, text);
}

namespace {

// Why an argument is listed in "ignored:".
enum class Why : std::uint8_t {
    NoWord,     // no word was found in it
    Unread,     // a "size" whose size does not read
    NoPhysical, // a "size" or "align" without "physical"
    NoMonitor,  // a "size" for a monitor there is not
    Second,     // a second "size" for a monitor
    Density,    // a "size" that cannot be the monitor's
    Unnamed,    // an "align" with no name after it
    Name,       // an "except" name that cannot be used, for its NameFault
};

struct Unused {
    std::u16string_view typed;
    Why why;
    std::int32_t monitor;              // NoMonitor, Second
    double density;                    // Density
    NameFault fault = NameFault::None; // Name
};

// What "ignored:" lists, in the order typed; the first Most of them.
struct UnusedList {
    static constexpr std::size_t Most = 256;
    Unused at[Most];
    std::size_t count = 0;
    void Add(const Unused& u) {
        if (count == Most)
            return;
        std::size_t i = count++;
        for (; i > 0 && u.typed.data() < at[i - 1].typed.data(); --i)
            at[i] = at[i - 1];
        at[i] = u;
    }
};

// Every size typed and every align, when they cannot be used, with the reason.
void ListUnusedSizes(Desktop& desktop, UnusedList& list) {
    struct Sized {
        UnusedList& list;
        std::size_t read = 0; // readable ones so far: the next is Options.Sizes.At[read]
    } sized{list};
    VisitSizes(
        desktop,
        [](void* context, std::u16string_view typed, bool readable,
           const TTypedSize& size) noexcept {
            Sized& s = *static_cast<Sized*>(context);
            Unused u{typed, Why::Unread, size.Monitor, 0};
            if (readable) {
                const std::size_t k = s.read++;
                const TMonitorSize* m = NumberedSize(size.Monitor);
                double w = 0, h = 0;
                if (!Options.Physical)
                    u.why = Why::NoPhysical;
                else if (m == nullptr)
                    u.why = Why::NoMonitor;
                else if (m->Typed != k + 1)
                    u.why = Why::Second;
                else if (!TypedSizeHolds(size, m->Rect, w, h, u.density))
                    u.why = Why::Density;
                else
                    return; // taken
            }
            s.list.Add(u);
        },
        &sized);
    VisitAligns(
        desktop,
        [](void* context, std::u16string_view typed, bool named) noexcept {
            if (!named || !Options.Physical)
                static_cast<UnusedList*>(context)->Add(
                    {typed, named ? Why::NoPhysical : Why::Unnamed, 0, 0});
        },
        &list);
    VisitExcepts(
        desktop,
        [](void* context, std::u16string_view typed, NameFault fault) noexcept {
            if (fault != NameFault::None)
                static_cast<UnusedList*>(context)->Add({typed, Why::Name, 0, 0, fault});
        },
        &list);
}

void AddUnused(TText& text, const Unused& u) {
    text.Escaped(u.typed);
    const auto monitor = [&] {
        if (u.monitor == PrimaryMonitor)
            text.Add("primary monitor");
        else
            text.Add("monitor ").Number(u.monitor);
    };
    switch (u.why) {
    case Why::NoWord:
        return;
    case Why::Unread:
        text.Add(" (WxH in mm, or a diagonal in inches)");
        return;
    case Why::NoPhysical:
        text.Add(" (without physical)");
        return;
    case Why::NoMonitor:
        text.Add(" (no ");
        monitor();
        text.Add(")");
        return;
    case Why::Second:
        text.Add(" (a second size for ");
        monitor();
        text.Add(")");
        return;
    case Why::Density:
        text.Add(" (").Number(static_cast<std::int64_t>(u.density + 0.5));
        text.Add(" pixels an inch: no monitor's)");
        return;
    case Why::Unnamed:
        text.Add(" (top, middle, bottom, left or right)");
        return;
    case Why::Name:
        break;
    }
    switch (u.fault) {
    case NameFault::None:
        return;
    case NameFault::Missing:
        text.Add(" (a program's file name, mstsc.exe)");
        return;
    case NameFault::NotAName:
        text.Add(" (not a program's file name)");
        return;
    case NameFault::TooLong:
        text.Add(" (longer than ").Number(static_cast<std::int64_t>(TProgramList::Longest));
        text.Add(" characters)");
        return;
    case NameFault::TooMany:
        text.Add(" (more than ").Number(static_cast<std::int64_t>(TProgramList::Most));
        text.Add(" programs)");
        return;
    }
}

// Room kept for the asking start's "at logon:" line, after the guard's own lines.
constexpr std::size_t LogonRoom = 512;

} // namespace

void AddStatus(Desktop& desktop, const TStatusOf& of, TText& text) noexcept {
    text.Add("Pellavin ").Add(of.Version).Add(" running (process ").Number(of.Process);
    text.Add("), ").Add(of.Paused ? "paused" : "active").Add("\n");
    AddOptionsLine(text);
    text.Add("\n");

    // The monitors, and what they stand by, come first: the ignored arguments are cut to fit.
    TText tail;
    Listed listed; // one listing for both lines
    ListInPlace(desktop, listed);
    AddListed(listed, tail);
    tail.Add("\n");
    if (Keep.Locked) {
        // By place, as the monitors line numbers them; the monitor is known once a tick has run.
        tail.Add("locked");
        for (std::size_t i = 0; i < listed.count; ++i)
            if (listed.handles[i] == Keep.Mon)
                tail.Add(" to ").Number(static_cast<std::int64_t>(i + 1));
        tail.Add("\n");
    }
    if (const TProgramList& except = Options.Except; except.Count > 0) {
        tail.Add("except:");
        for (std::size_t i = 0; i < except.Count; ++i)
            tail.Add(i == 0 ? " " : ", ").Escaped(except[i]);
        tail.Add(" (left alone while in front)\n");
    }
    // The partners are asked of a layout of the listing's own kind, listed once for both lines.
    std::optional<Layout> layout;
    if (MapsPartners())
        layout.emplace(desktop, nullptr, nullptr);
    if (Options.Physical) {
        AddLevels(*layout, listed, tail);
        tail.Add("\n");
    }
    // Plain Pellavin frees corners and plain edges; a user whose monitors are offset learns here
    // what would free the rest.
    if (!Options.Nearest) {
        // A stretch "scale" or "physical" crosses to a partner is none.
        std::uint8_t crossed[MostListed] = {};
        if (layout)
            for (std::size_t i = 0; i < listed.count; ++i)
                if (const std::size_t a = layout->Find(listed.handles[i]); a != Layout::Capacity)
                    for (const Side s : Sides)
                        if (MappedPartner(*layout, a, s) != Layout::Capacity)
                            crossed[i] |= Bit(s);
        const std::size_t walls = CountWalls(listed.rects, listed.count, crossed);
        tail.Add("walls: ");
        if (walls == 0)
            tail.Add("none");
        else
            tail.Number(static_cast<std::int64_t>(walls)).Add(" (nearest crosses them)");
        tail.Add("\n");
    }

    UnusedList unused;
    VisitIgnored(
        desktop,
        [](void* context, std::u16string_view argument) noexcept {
            static_cast<UnusedList*>(context)->Add({argument, Why::NoWord, 0, 0});
        },
        &unused);
    ListUnusedSizes(desktop, unused);
    if (unused.count > 0) {
        TText ignored;
        ignored.Add("ignored:");
        for (std::size_t i = 0; i < unused.count; ++i)
            AddUnused(ignored.Add(" "), unused.at[i]);
        const std::size_t used = text.View().size() + tail.View().size() + LogonRoom;
        const std::size_t room = TText::Capacity > used + 5 ? TText::Capacity - used - 5 : 0;
        if (ignored.View().size() > room)
            ignored.Keep(room), ignored.Add(" ...");
        text.Add(ignored.View()).Add("\n");
    }
    text.Add(tail.View());
}

void AddLogonLine(TText& text, const std::u16string_view* words) noexcept {
    text.Add("at logon: ");
    if (words == nullptr)
        text.Add("no");
    else if (words->empty())
        text.Add("(no words)");
    else
        text.Escaped(*words);
    text.Add("\n");
}

} // namespace pellavin
