// The engine library's C interface: twelve entry points over Hunspell and Hyphen.
//
// Words arrive and results leave as zero-terminated UTF-16 text; a null word is the empty word.
// Lists are arrays of UTF-16 strings ended by a null entry; they are never null and, like the
// THyphen record, belong to the handle that produced them and stay valid until the next call on
// that handle. Handles are independent of each other. A null handle is accepted everywhere and
// gives 0, an empty list, or a record with an empty HyphWord. docs/engine.md describes the data,
// the charsets and the THyphen fields in full.
#ifndef QORHUNSPELL_H
#define QORHUNSPELL_H

#include <stdint.h>

#if defined(QORHUNSPELL_BUILDING)
#  define QORHUNSPELL_API __attribute__((visibility("default")))
#else
#  define QORHUNSPELL_API
#endif

#ifdef __cplusplus
extern "C" {
#else
typedef uint16_t char16_t;
#endif

typedef void* QorSpellHandle;
typedef void* QorHyphHandle;

/* Result of HyphenHyphenate; five pointer-sized fields, no gaps. */
typedef struct THyphen {
    char16_t* HyphWord;     /* the word, original letter case, "=" at every permitted break */
    int32_t* HyphPoints;    /* Hyphen's odd/even points, one per UTF-16 unit of the word */
    char16_t** RepData;     /* non-standard patterns: replacement per position or null; null when none */
    int32_t* PosData;       /* non-standard patterns: replacement start offsets; null when none */
    int32_t* CutData;       /* non-standard patterns: replaced lengths; null when none */
} THyphen;

QORHUNSPELL_API QorSpellHandle HunspellInit(const void* affixData, int32_t affixSize,
                                            const void* dicData, int32_t dicSize,
                                            const char16_t* key);
QORHUNSPELL_API int32_t HunspellFree(QorSpellHandle handle);
QORHUNSPELL_API int32_t HunspellSpell(QorSpellHandle handle, const char16_t* word);
QORHUNSPELL_API char16_t** HunspellSuggest(QorSpellHandle handle, const char16_t* word);
QORHUNSPELL_API char16_t** HunspellAnalyze(QorSpellHandle handle, const char16_t* word);
QORHUNSPELL_API char16_t** HunspellStem(QorSpellHandle handle, const char16_t* word);
QORHUNSPELL_API char16_t** HunspellGenerate(QorSpellHandle handle, const char16_t* word,
                                            const char16_t* example);
QORHUNSPELL_API int32_t HunspellAdd(QorSpellHandle handle, const char16_t* word);
QORHUNSPELL_API int32_t HunspellAddWithAffix(QorSpellHandle handle, const char16_t* word,
                                             const char16_t* example);
QORHUNSPELL_API QorHyphHandle HyphenInit(const void* patternData, int32_t patternSize);
QORHUNSPELL_API int32_t HyphenFree(QorHyphHandle handle);
QORHUNSPELL_API THyphen* HyphenHyphenate(QorHyphHandle handle, const char16_t* word);

/* Pointer types of the entry points, for callers that resolve them at run time. */
typedef QorSpellHandle (*THunspellInit)(const void*, int32_t, const void*, int32_t, const char16_t*);
typedef int32_t (*THunspellFree)(QorSpellHandle);
typedef int32_t (*THunspellSpell)(QorSpellHandle, const char16_t*);
typedef char16_t** (*THunspellList)(QorSpellHandle, const char16_t*);
typedef char16_t** (*THunspellGenerate)(QorSpellHandle, const char16_t*, const char16_t*);
typedef int32_t (*THunspellAdd)(QorSpellHandle, const char16_t*);
typedef int32_t (*THunspellAddWithAffix)(QorSpellHandle, const char16_t*, const char16_t*);
typedef QorHyphHandle (*THyphenInit)(const void*, int32_t);
typedef int32_t (*THyphenFree)(QorHyphHandle);
typedef THyphen* (*THyphenHyphenate)(QorHyphHandle, const char16_t*);

#ifdef __cplusplus
}
#endif

#endif
