/* A stand-in engine exporting the entry points by name; built once complete and once without
   HunspellGenerate, to exercise the all-or-nothing binding. */
#include <stddef.h>

/* Default visibility keeps each entry point in the dynamic symbol table even when the build hides
   symbols by default, so a lookup by name finds it. */
#define EXPORT __attribute__((visibility("default")))

/* A single NULL slot, so every list-returning function hands back the same empty null-terminated
   list. */
static void* empty_list[1] = {NULL};

EXPORT void* HunspellInit(const void* a, int b, const void* c, int d, const void* e) { (void)a; (void)b; (void)c; (void)d; (void)e; return NULL; }
EXPORT int HunspellFree(void* h) { (void)h; return 0; }
EXPORT int HunspellSpell(void* h, const void* w) { (void)h; (void)w; return 0; }
EXPORT void** HunspellSuggest(void* h, const void* w) { (void)h; (void)w; return empty_list; }
EXPORT void** HunspellAnalyze(void* h, const void* w) { (void)h; (void)w; return empty_list; }
EXPORT void** HunspellStem(void* h, const void* w) { (void)h; (void)w; return empty_list; }
#ifndef OMIT_GENERATE
/* Left out when OMIT_GENERATE is defined; that build lacks only this symbol, so its load error
   names HunspellGenerate. */
EXPORT void** HunspellGenerate(void* h, const void* w, const void* x) { (void)h; (void)w; (void)x; return empty_list; }
#endif
EXPORT int HunspellAdd(void* h, const void* w) { (void)h; (void)w; return 0; }
EXPORT int HunspellAddWithAffix(void* h, const void* w, const void* x) { (void)h; (void)w; (void)x; return 0; }
EXPORT void* HyphenInit(const void* p, int s) { (void)p; (void)s; return NULL; }
EXPORT int HyphenFree(void* h) { (void)h; return 0; }
EXPORT void* HyphenHyphenate(void* h, const void* w) { (void)h; (void)w; return NULL; }
