// Loaded into a program with LD_PRELOAD by bench/compare.sh, so that the game and the reference
// sprite program are measured by the same code: the time from launch to the first
// SDL_RenderPresent, the presents, CPU time (all threads) and peak memory over a window.
//
// Environment:
//   PROBE_LAUNCH_NS  CLOCK_REALTIME nanoseconds when the program was launched (else: load time)
//   PROBE_FIRST      "1": print and leave at the first present
//   PROBE_FROM       seconds after launch when the window starts (default 2)
//   PROBE_UNTIL      seconds after launch when it ends, the line is printed and the program left
//   PROBE_OUT        file the line is appended to (default stderr)
// The line: "probe first_ms=F frames=N window_s=W cpu_pct=C peak_kib=K".
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static double launch_s;
static volatile double first_s = -1;
static volatile long presents;

static double now_s(void) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

static double cpu_s(void) {
    struct rusage u;
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

static long peak_kib(void) {
    FILE* f = fopen("/proc/self/status", "r");
    char line[256];
    long kib = -1;
    if (!f) return -1;
    while (fgets(line, sizeof line, f))
        if (strncmp(line, "VmHWM:", 6) == 0) kib = atol(line + 6);
    fclose(f);
    return kib;
}

static void report(long frames, double window, double cpu) {
    const char* out = getenv("PROBE_OUT");
    FILE* f = out && *out ? fopen(out, "a") : NULL;
    fprintf(f ? f : stderr, "probe first_ms=%.1f frames=%ld window_s=%.3f cpu_pct=%.1f peak_kib=%ld\n",
            first_s < 0 ? -1.0 : (first_s - launch_s) * 1000.0, frames, window, cpu, peak_kib());
    if (f) fclose(f);
}

static void sleep_until(double t) {
    double left;
    while ((left = t - now_s()) > 0) {
        struct timespec d = {(time_t)left, (long)((left - (time_t)left) * 1e9)};
        nanosleep(&d, NULL);
    }
}

static void* watch(void* arg) {
    (void)arg;
    const char* from = getenv("PROBE_FROM");
    const double start = launch_s + (from ? atof(from) : 2.0);
    const double end = launch_s + atof(getenv("PROBE_UNTIL"));
    sleep_until(start);
    const double cpu0 = cpu_s(), t0 = now_s();
    const long frames0 = presents;
    sleep_until(end);
    const double cpu1 = cpu_s(), t1 = now_s();
    report(presents - frames0, t1 - t0, 100.0 * (cpu1 - cpu0) / (t1 - t0));
    _exit(0);
    return NULL;
}

__attribute__((constructor)) static void probe_start(void) {
    // Only the program launched is measured, not what it starts.
    unsetenv("LD_PRELOAD");
    const char* launch = getenv("PROBE_LAUNCH_NS");
    launch_s = launch && *launch ? atof(launch) / 1e9 : now_s();
    if (getenv("PROBE_UNTIL")) {
        pthread_t thread;
        pthread_create(&thread, NULL, watch, NULL);
        pthread_detach(thread);
    }
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    ++presents;
    if (first_s < 0) {
        first_s = now_s();
        const char* first = getenv("PROBE_FIRST");
        if (first && strcmp(first, "1") == 0) {
            report(1, 0, 0);
            _exit(0);
        }
    }
}
