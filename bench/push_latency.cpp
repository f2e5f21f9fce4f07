// Times pushes into a place where the pointer gets caught, until the pointer has left it, from
// one X connection: warping and polling the pointer here puts no process start between a push
// and its reading.
// usage: pellavin-push-latency PUSHES rest|approach[:MS] FROM_X FROM_Y AT_X AT_Y [TO_X TO_Y]
//                                                                            (X root pixels)
//   rest      the pointer rests at FROM for 250 to 350 ms (put there again should Pellavin have
//             moved it), then is put onto AT
//   approach  after that rest, it moves from FROM straight towards AT, a step every MS ms
//             (default 20), ten steps in all, the last one onto AT
// Prints a line a push: the milliseconds from the pointer's arrival at AT until it has left
// (with TO: until it is at TO), or "stuck" when that has not happened after a second.
#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

Display* display;
Window root;

void Warp(int x, int y) {
    XWarpPointer(display, None, root, 0, 0, 0, 0, x, y);
    XSync(display, False);
}

bool PointerAt(int x, int y) {
    Window child, rootReturn;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(display, root, &rootReturn, &child, &rx, &ry, &wx, &wy, &mask);
    return rx == x && ry == y;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 7 && argc != 9) {
        std::fprintf(stderr, "usage: pellavin-push-latency PUSHES rest|approach[:MS] FROM_X "
                             "FROM_Y AT_X AT_Y [TO_X TO_Y]\n");
        return 2;
    }
    const int pushes = std::atoi(argv[1]);
    const std::string_view mode = argv[2];
    const bool approach = mode.starts_with("approach");
    const int stepMs = mode.starts_with("approach:") ? std::atoi(argv[2] + 9) : 20;
    const int fromX = std::atoi(argv[3]), fromY = std::atoi(argv[4]);
    const int atX = std::atoi(argv[5]), atY = std::atoi(argv[6]);
    const bool to = argc == 9;
    const int toX = to ? std::atoi(argv[7]) : 0, toY = to ? std::atoi(argv[8]) : 0;
    const auto done = [&] { return to ? PointerAt(toX, toY) : !PointerAt(atX, atY); };
    display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "pellavin-push-latency: no X display\n");
        return 2;
    }
    root = DefaultRootWindow(display);
    std::mt19937 random(1); // the same rests every run
    std::uniform_int_distribution<int> extra(0, 100);

    for (int push = 0; push < pushes; ++push) {
        // Back from the other monitor across a shared side, the warp is to "scale" a step of
        // the mouse, which it may put right elsewhere along the side: warped again, the pointer
        // rests where the path starts.
        for (int tries = 0; tries < 5; ++tries) {
            Warp(fromX, fromY);
            std::this_thread::sleep_for(std::chrono::milliseconds(250 + extra(random)));
            if (PointerAt(fromX, fromY))
                break;
        }
        if (approach) {
            constexpr int Steps = 10;
            for (int step = 1; step < Steps; ++step) {
                Warp(fromX + (atX - fromX) * step / Steps, fromY + (atY - fromY) * step / Steps);
                std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
            }
        }
        Warp(atX, atY);
        const auto arrived = Clock::now();
        bool left = false;
        while (!(left = done()) && Clock::now() - arrived < 1s)
            std::this_thread::sleep_for(100us);
        const std::chrono::duration<double, std::milli> took = Clock::now() - arrived;
        if (left)
            std::printf("%.2f\n", took.count());
        else
            std::printf("stuck\n");
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    return 0;
}
