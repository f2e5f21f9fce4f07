// The lines "status" prints: how the running guard was started and how it sees the desktop.
#include "guard/status.h"

#include "guard/numbering.h"
#include "guard/options.h"
#include "guard/physical.h"
#include "guard/scale.h"
#include "guard/walls.h"

#include <cmath>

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
void AddLevels(Desktop& desktop, const Listed& listed, TText& text) {
    const Layout l(desktop, nullptr, nullptr);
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

void AddStatus(Desktop& desktop, const TStatusOf& of, TText& text) noexcept {
    text.Add("Pellavin ").Add(of.Version).Add(" running (process ").Number(of.Process);
    text.Add("), ").Add(of.Paused ? "paused" : "active").Add("\n");
    AddOptionsLine(text);
    text.Add("\n");
    struct Ignored {
        TText& text;
        bool any = false;
    } ignored{text};
    VisitIgnored(
        desktop,
        [](void* context, std::u16string_view argument) noexcept {
            Ignored& i = *static_cast<Ignored*>(context);
            i.text.Add(i.any ? " " : "ignored: ").Escaped(argument);
            i.any = true;
        },
        &ignored);
    // A size that does not read, names no monitor here, or is not the one its monitor takes.
    struct Sized {
        Ignored& ignored;
        std::size_t read = 0; // readable ones so far: the next is Options.Sizes.At[read]
    } sized{ignored};
    VisitSizes(
        desktop,
        [](void* context, std::u16string_view typed, bool readable, const TTypedSize&) noexcept {
            Sized& s = *static_cast<Sized*>(context);
            bool taken = false;
            if (readable) {
                const std::size_t k = s.read++;
                for (std::size_t i = 0; i < Sizes.Count && !taken; ++i)
                    taken = Sizes.At[i].Typed == k + 1;
            }
            if (!taken) {
                s.ignored.text.Add(s.ignored.any ? " " : "ignored: ").Escaped(typed);
                s.ignored.any = true;
            }
        },
        &sized);
    if (ignored.any)
        text.Add("\n");
    // One listing for both lines.
    Listed listed;
    ListInPlace(desktop, listed);
    AddListed(listed, text);
    text.Add("\n");
    if (Options.Physical) {
        AddLevels(desktop, listed, text);
        text.Add("\n");
    }
    // Plain Pellavin frees corners and plain edges; a user whose monitors are offset learns here
    // what would free the rest.
    if (!Options.Nearest) {
        const std::size_t walls = CountWalls(listed.rects, listed.count);
        text.Add("walls: ");
        if (walls == 0)
            text.Add("none");
        else
            text.Number(static_cast<std::int64_t>(walls)).Add(" (nearest crosses them)");
        text.Add("\n");
    }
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
