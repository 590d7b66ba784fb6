// A malloc counter preloaded into the game (LD_PRELOAD) by scripts/measure-window.sh, apart from
// the game's own counters: it sees every allocation of the process, SDL's and the GL driver's
// included, and the main thread's CPU time per turn of the frame loop.
//
// It counts malloc, calloc, realloc and the aligned allocations, on the main thread and on the
// others; it takes each SDL_RenderPresent as a frame shown and each first SDL_PollEvent after
// the queue ran dry as the start of a loop turn (a frame stepped), timing the main thread's CPU
// over each turn. With MALLOC_COUNT_LOG set it appends the running totals to that file at the
// first loop turn after a SIGUSR1 and at exit, one line each:
//   steps S shown P main A other B over4ms K worstms W present R first F second T
// (R: the main thread's allocations inside SDL_RenderPresent, where SDL hands what it batched to
// the driver; F and T: the milliseconds from the process's start to the first and second frames
// shown, the start-up screen and the title) so a script takes the line before and after what it measures and subtracts (W is the worst
// turn since the line before).
//   cc -O2 -shared -fPIC -o malloc-count.so scripts/malloc-count.c -ldl
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void* __libc_memalign(size_t, size_t);
extern void __libc_free(void*);

static atomic_long mainAllocs, otherAllocs;
static long presentAllocs; // main-thread allocations inside SDL_RenderPresent
static int inPresent;
static long steps, shown, over4ms;
static double worstMs, turnStart = -1, started, shownAt[2];
static int pollWasEmpty = 1;
static volatile sig_atomic_t asked;
static __thread int threadKind; // 0 not known yet, 1 the main thread, 2 another

static void Count(void) {
    if (threadKind == 0) threadKind = syscall(SYS_gettid) == getpid() ? 1 : 2;
    if (threadKind == 1) {
        atomic_fetch_add_explicit(&mainAllocs, 1, memory_order_relaxed);
        if (inPresent) ++presentAllocs;
    }
    else {
        atomic_fetch_add_explicit(&otherAllocs, 1, memory_order_relaxed);
    }
}

void* malloc(size_t n) {
    Count();
    return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
    Count();
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
    Count();
    return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
    Count();
    return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
    Count();
    void* p = __libc_memalign(alignment, n);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
void free(void* p) {
    __libc_free(p);
}

static double Ms(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (double)t.tv_sec * 1e3 + (double)t.tv_nsec * 1e-6;
}

// Written with the system's calls into a buffer on the stack: the counter's own lines allocate
// nothing that it would count.
static void Write(void) {
    const char* path = getenv("MALLOC_COUNT_LOG");
    if (!path || !*path) return;
    char line[200];
    int n = snprintf(line, sizeof line, "steps %ld shown %ld main %ld other %ld over4ms %ld worstms %.2f present %ld first %.1f second %.1f\n",
                     steps, shown, atomic_load(&mainAllocs), atomic_load(&otherAllocs), over4ms, worstMs,
                     presentAllocs, shownAt[0], shownAt[1]);
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return;
    if (n > 0) (void)!write(fd, line, (size_t)n);
    close(fd);
    worstMs = 0;
}

static void AtExit(void) {
    Write();
}

static void OnAsk(int sig) {
    (void)sig;
    asked = 1;
}

// The process's start, from its start time in /proc (clock ticks since boot), on the monotonic
// clock: the time before the counter was loaded (the loader's work) is counted too.
static double ProcessStart(void) {
    double now = Ms(CLOCK_MONOTONIC);
    FILE* f = fopen("/proc/self/stat", "r");
    struct timespec boot;
    if (!f || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) {
        if (f) fclose(f);
        return now;
    }
    char text[1024];
    size_t n = fread(text, 1, sizeof text - 1, f);
    fclose(f);
    text[n] = 0;
    const char* p = strrchr(text, ')');
    for (int field = 2; p && *p && field < 22; ++p)
        if (*p == ' ') ++field;
    if (!p) return now;
    double startMs = (double)strtoull(p, NULL, 10) * 1000.0 / (double)sysconf(_SC_CLK_TCK);
    double bootMs = (double)boot.tv_sec * 1e3 + (double)boot.tv_nsec * 1e-6;
    double age = bootMs - startMs;
    return age >= 0 && age < 10000 ? now - age : now;
}

__attribute__((constructor)) static void Start(void) {
    started = ProcessStart();
    atexit(AtExit);
    signal(SIGUSR1, OnAsk);
}

int SDL_RenderPresent(void* renderer) {
    static int (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (shown < 2) shownAt[shown] = Ms(CLOCK_MONOTONIC) - started;
    ++shown;
    inPresent = 1;
    int result = real(renderer);
    inPresent = 0;
    return result;
}

int SDL_PollEvent(void* event) {
    static int (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (pollWasEmpty) {
        // A new turn of the loop: the last one's CPU is known.
        double now = Ms(CLOCK_THREAD_CPUTIME_ID);
        if (turnStart >= 0) {
            double spent = now - turnStart;
            ++steps;
            if (spent > 4.0) ++over4ms;
            if (spent > worstMs) worstMs = spent;
        }
        if (asked) {
            asked = 0;
            Write();
            now = Ms(CLOCK_THREAD_CPUTIME_ID); // the writing is not the next turn's
        }
        turnStart = now;
    }
    int got = real(event);
    pollWasEmpty = got == 0;
    return got;
}
