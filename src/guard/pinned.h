// A pointer the mouse pushes against an edge it is pinned at: Windows keeps it on the last row or
// column, so its place shows nothing, and only the reports tell the push. Such a tick looks for a
// crossing as though the pointer had moved; else, once a first try was left alone or held back,
// the pointer could never cross again without being moved away first.
#pragma once

#include "desktop/desktop.h"
#include "guard/monitors.h"

namespace pellavin {

enum class PinnedTick {
    Still,      // no push out through a side the pointer lies on: as any pointer at rest
    NoCrossing, // the last tick at this place found no crossing for these sides
    Search,     // look for a crossing
};

// The pointer at P, where the last tick left it, with the reports' motion. At most one search a
// millisecond, and none where the last tick at this place and sides found no crossing (the
// desktop's outer edge): those cost the one pointer read.
PinnedTick Pinned(Desktop& desktop, TPoint P, const TMotion& motion) noexcept;

// A tick found no crossing for the pointer at P, on a monitor of rect (when it read it): the
// sides it was pushed against there need no search again.
void NoCrossingAt(TPoint P, const TMotion& motion, const TRect* rect) noexcept;

} // namespace pellavin
