// "skip", "horizontal" and "vertical": the crossings that may be made.
#include "guard/where.h"

#include "guard/numbering.h"
#include "guard/search.h"

namespace pellavin {

bool IsSkipped(const Layout& l, std::size_t i) noexcept {
    // An index at or past Count is not skipped, so MayCross refuses nothing over a handle for
    // which Find gives such an index.
    if (Options.Skip.Count == 0 || !l.Complete() || i >= l.Count)
        return false;
    const std::size_t number = PlaceNumber(l.Rects, l.Count, i);
    for (std::size_t k = 0; k < Options.Skip.Count; ++k) {
        const std::int32_t named = Options.Skip.At[k];
        // The sign is tested before the cast, which would turn a negative entry into a huge
        // number.
        if (named == PrimaryMonitor ? IsPrimary(l.Rects[i])
                                    : named > 0 && static_cast<std::size_t>(named) == number)
            return true;
    }
    return false;
}

bool MayCross(Listing& listing, HMONITOR from, HMONITOR to, std::uint8_t sides) noexcept {
    // With "horizontal" alone, Right and Top together pass because of Right; Top by itself is
    // refused.
    if ((sides & AllowedSides()) == 0)
        return false;
    if (Options.Skip.Count == 0)
        return true;
    const Layout& l = listing.Take();
    return !IsSkipped(l, l.Find(from)) && !IsSkipped(l, l.Find(to));
}

} // namespace pellavin
