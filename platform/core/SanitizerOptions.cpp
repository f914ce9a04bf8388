// The sanitizer runtime's options for builds with -DHATRUSH_SANITIZE=ON, built into every
// program of such a build (the game, the tests, the benchmarks, the fuzz targets), so that a
// plain `ctest` or a run by hand behaves as `scripts/test` does. ASAN_OPTIONS and LSAN_OPTIONS
// in the environment still override them. Leak checking stays on.
#if defined(__SANITIZE_ADDRESS__)
#define HATRUSH_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HATRUSH_ASAN 1
#endif
#endif

#if defined(HATRUSH_ASAN)

/// intercept_tls_get_addr=0: the runtime's __tls_get_addr interceptor (GCC up to 13, LLVM up to
/// 16) takes some dynamic TLS blocks of libraries opened at run time for blocks of a glibc
/// older than 2.25 and reads a bogus address and length before them; the graphics driver's
/// thread-local storage is such a block, and LeakSanitizer's tracer then dies at exit
/// ("Tracer caught signal 11") after every test passed. Without the interceptor the tracer
/// does not read dynamic TLS at all; what only the driver's TLS holds is covered by the
/// suppressions below.
extern "C" const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}

/// Leaks inside the graphics driver and its compiler, which the game cannot free: a leak is
/// suppressed only when one of these libraries allocated it, so every leak of our own code is
/// still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libEGL_mesa.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:libgallium\n"
         "leak:swrast_dri.so\n"
         "leak:libLLVM\n"
         "leak:libdrm\n";
}

#endif
