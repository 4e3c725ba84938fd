// Small dictionaries and helpers shared by the engine tests. The dictionaries are built in memory
// in the encoding a test asks for: the engine takes buffers, so no test needs files.
#ifndef ENGINETESTSUPPORT_H
#define ENGINETESTSUPPORT_H

#include "qorhunspell.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace enginetest {

struct SpellDeleter
{
    void operator()(void* handle) const { HunspellFree(handle); }
};
struct HyphenDeleter
{
    void operator()(void* handle) const { HyphenFree(handle); }
};
using SpellPtr = std::unique_ptr<void, SpellDeleter>;
using HyphenPtr = std::unique_ptr<void, HyphenDeleter>;

inline const char16_t* text(const QString& s)
{
    return reinterpret_cast<const char16_t*>(s.utf16());
}

inline QString fromText(const char16_t* s)
{
    return s ? QString::fromUtf16(s) : QString();
}

inline QStringList fromList(char16_t** list)
{
    QStringList result;
    for (; list && *list; ++list)
        result << QString::fromUtf16(*list);
    return result;
}

// The units of a hyphenation result after which the word may break.
inline QList<int> breakUnits(const THyphen* result, qsizetype wordLength)
{
    QList<int> units;
    for (int i = 0; i < wordLength; ++i) {
        if (result->HyphPoints[i] & 1)
            units << i;
    }
    return units;
}

// "UTF-8" or "ISO8859-1": how the German fixtures are written.
inline QByteArray encoded(const QString& s, const QString& charset)
{
    return charset == QLatin1String("UTF-8") ? s.toUtf8() : s.toLatin1();
}

inline QByteArray germanAffix(const QString& charset)
{
    return encoded(QStringLiteral("# a few German nouns with their plural\n"
                                  "SET %1\n"
                                  "TRY esianrtolcdugmphbyfvkwzäöüß\n"
                                  "SFX N Y 2\n"
                                  "SFX N 0 n e is:plural\n"
                                  "SFX N 0 en [^e] is:plural\n")
                       .arg(charset),
                   charset);
}

inline QByteArray germanWords(const QString& charset)
{
    return encoded(QStringLiteral("5\n"
                                  "Müller po:name\n"
                                  "Straße/N po:noun\n"
                                  "Frau/N po:noun\n"
                                  "Käse po:noun\n"
                                  "Größe/N po:noun\n"),
                   charset);
}

// Standard patterns and one non-standard one (the old spelling "Schiffahrt" breaks as
// "Schiff-fahrt"); "öö" gets a non-standard pattern with letters that take two bytes in UTF-8.
inline QByteArray germanPatterns(const QString& charset)
{
    return encoded(QStringLiteral("%1\n"
                                  "LEFTHYPHENMIN 2\n"
                                  "RIGHTHYPHENMIN 2\n"
                                  "% test patterns\n"
                                  "ü1l\n"
                                  "a1n\n"
                                  "a1ß\n"
                                  "f1f/ff=f,1,2\n"
                                  "ö1ö/öö=ö,1,2\n")
                       .arg(charset),
                   charset);
}

inline SpellPtr openSpell(const QByteArray& affix, const QByteArray& words)
{
    return SpellPtr(HunspellInit(affix.constData(), int32_t(affix.size()), words.constData(),
                                 int32_t(words.size()), u""));
}

inline SpellPtr openGerman(const QString& charset)
{
    return openSpell(germanAffix(charset), germanWords(charset));
}

inline HyphenPtr openHyphen(const QByteArray& patterns)
{
    return HyphenPtr(HyphenInit(patterns.constData(), int32_t(patterns.size())));
}

} // namespace enginetest

#endif
