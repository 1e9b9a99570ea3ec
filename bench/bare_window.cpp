// A bare X window, the display server's floor under the program's figures
// (run by bench/program_probe.sh, not a benchmark of its own):
//   bare_window [keys]
// It covers the screen, takes the keyboard and prints "ready"; then, for
// each key pressed, fills the whole window once and waits for the server to
// have drawn it (a round trip), and prints the time from the key's arrival
// to then and the CPU time it spent. It ends after `keys` keys (10).
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double msOf(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int keys = argc > 1 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 10;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "bare_window: cannot open the display\n");
    return 1;
  }
  const int s = DefaultScreen(d);
  const unsigned w = static_cast<unsigned>(DisplayWidth(d, s));
  const unsigned h = static_cast<unsigned>(DisplayHeight(d, s));
  const Window win =
      XCreateSimpleWindow(d, RootWindow(d, s), 0, 0, w, h, 0, BlackPixel(d, s), BlackPixel(d, s));
  XSelectInput(d, win, ExposureMask | KeyPressMask);
  XMapWindow(d, win);
  GC gc = XCreateGC(d, win, 0, nullptr);
  XEvent e;
  do XNextEvent(d, &e);
  while (e.type != Expose);
  XSetInputFocus(d, win, RevertToParent, CurrentTime);
  XSync(d, False);
  std::printf("ready\n");
  std::fflush(stdout);

  const unsigned long greens[2] = {0x006000, 0x008000};
  for (int done = 0; done < keys;) {
    XNextEvent(d, &e);
    if (e.type != KeyPress) continue;
    const double at = msOf(CLOCK_MONOTONIC), cpuAt = msOf(CLOCK_PROCESS_CPUTIME_ID);
    XSetForeground(d, gc, greens[done % 2]);
    XFillRectangle(d, win, gc, 0, 0, w, h);
    XSync(d, False);
    ++done;
    std::printf("bare window key %d: key to on screen %.2f ms, CPU %.2f ms\n", done,
                msOf(CLOCK_MONOTONIC) - at, msOf(CLOCK_PROCESS_CPUTIME_ID) - cpuAt);
    std::fflush(stdout);
  }
  XFreeGC(d, gc);
  XCloseDisplay(d);
  return 0;
}
