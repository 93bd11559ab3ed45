/* How long a pointer motion takes to change the picture of a window: XTest moves the pointer by a
 * few pixels, back and forth, and XGetImage looks at the middle of the window until it differs
 * from what it showed before the motion. The floor, measured in the same run, is one motion
 * request and one look with nothing to wait for (no motion at all): what the measuring costs.
 *
 *   motion_to_picture WINDOW_ID [SAMPLES] [STEP]
 *
 * Prints the median and the 90th percentile of both, and the ratio of the medians.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static int Compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return x < y ? -1 : x > y;
}

static double Quantile(double* v, int n, double q) {
  qsort(v, (size_t)n, sizeof *v, Compare);
  return v[(int)(q * (n - 1))];
}

/* The middle of the window, where the viewer puts the pointer. */
static XImage* Look(Display* d, Window w, int x, int y, int size) {
  return XGetImage(d, w, x, y, (unsigned)size, (unsigned)size, AllPlanes, ZPixmap);
}

static int Same(XImage* a, XImage* b) {
  return memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: motion_to_picture WINDOW_ID [SAMPLES] [STEP]\n");
    return 2;
  }
  Window w = (Window)strtoul(argv[1], NULL, 0);
  int samples = argc > 2 ? atoi(argv[2]) : 200;
  int step = argc > 3 ? atoi(argv[3]) : 4;
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "motion_to_picture: no display\n");
    return 1;
  }
  int event, error, major, minor;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor)) {
    fprintf(stderr, "motion_to_picture: the X server has no XTEST\n");
    return 1;
  }
  XWindowAttributes at;
  XGetWindowAttributes(d, w, &at);
  const int size = 96;
  const int x = at.width / 2 - size / 2, y = at.height / 2 - size / 2;
  double* floor = calloc((size_t)samples, sizeof *floor);
  double* motion = calloc((size_t)samples, sizeof *motion);
  int measured = 0, missed = 0;
  for (int i = 0; i < samples; ++i) {
    /* The floor: a request that moves nothing, and one look. */
    double t0 = Now();
    XTestFakeRelativeMotionEvent(d, 0, 0, 0);
    XImage* image = Look(d, w, x, y, size);
    floor[i] = Now() - t0;
    /* Then a motion, and looks until the picture changed. */
    const int delta = (i / 10) % 2 ? -step : step;
    t0 = Now();
    XTestFakeRelativeMotionEvent(d, delta, delta, 0);
    XFlush(d);
    int changed = 0;
    while (Now() - t0 < 0.25) {
      XImage* now = Look(d, w, x, y, size);
      changed = !Same(now, image);
      XDestroyImage(now);
      if (changed) break;
    }
    if (changed) motion[measured++] = Now() - t0;
    else ++missed;
    XDestroyImage(image);
    /* Motion at about the pace of a hand, so that each one is answered on its own. */
    struct timespec pause = {0, 20 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
  if (measured == 0) {
    fprintf(stderr, "motion_to_picture: no motion changed the picture\n");
    return 1;
  }
  const double floorMedian = Quantile(floor, samples, 0.5), floor90 = Quantile(floor, samples, 0.9);
  const double median = Quantile(motion, measured, 0.5), p90 = Quantile(motion, measured, 0.9);
  printf("motion to picture: median %.2f ms, 90%% %.2f ms over %d motions (%d unchanged); floor %.2f ms, 90%% %.2f ms; "
         "ratio %.1f\n",
         median * 1e3, p90 * 1e3, measured, missed, floorMedian * 1e3, floor90 * 1e3, median / floorMedian);
  XCloseDisplay(d);
  return 0;
}
