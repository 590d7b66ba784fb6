// A malloc counter preloaded into the game (LD_PRELOAD) by scripts/measure-window.sh, apart from
// the game's own counters: it sees every allocation of the process, SDL's and the GL driver's
// included, and the main thread's CPU time per turn of the frame loop.
//
// It counts malloc, calloc, realloc and the aligned allocations, on the main thread and on the
// others; it takes each SDL_RenderPresent as a frame shown and each first SDL_PollEvent after
// the queue ran dry as the start of a loop turn (a frame stepped), timing the main thread's CPU
// over each turn. With MALLOC_COUNT_LOG set it appends the running totals to that file at the
// first loop turn after a SIGUSR1 and at exit, one line each:
//   steps S shown P main A other B over4ms K worstms W
// so a script takes the line before and after what it measures and subtracts (W is the worst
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
static long steps, shown, over4ms;
static double worstMs, turnStart = -1;
static int pollWasEmpty = 1;
static volatile sig_atomic_t asked;
static __thread int threadKind; // 0 not known yet, 1 the main thread, 2 another

static void Count(void) {
    if (threadKind == 0) threadKind = syscall(SYS_gettid) == getpid() ? 1 : 2;
    if (threadKind == 1)
        atomic_fetch_add_explicit(&mainAllocs, 1, memory_order_relaxed);
    else
        atomic_fetch_add_explicit(&otherAllocs, 1, memory_order_relaxed);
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
    int n = snprintf(line, sizeof line, "steps %ld shown %ld main %ld other %ld over4ms %ld worstms %.2f\n",
                     steps, shown, atomic_load(&mainAllocs), atomic_load(&otherAllocs), over4ms, worstMs);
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

__attribute__((constructor)) static void Start(void) {
    atexit(AtExit);
    signal(SIGUSR1, OnAsk);
}

int SDL_RenderPresent(void* renderer) {
    static int (*real)(void*);
    if (!real) *(void**)&real = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    ++shown;
    return real(renderer);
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
