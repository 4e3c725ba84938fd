/* Preloaded to stand for a sanitizer runtime: it interposes dlopen, so the loader sees this
   library as the caller and applies its (absent) RUNPATH instead of the package's. */
#define _GNU_SOURCE
#include <dlfcn.h>

__attribute__((visibility("default"))) void* dlopen(const char* file, int mode)
{
    static void* (*real)(const char*, int);
    if (!real)
        real = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
    return real(file, mode);
}
