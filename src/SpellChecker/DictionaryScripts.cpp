#include "SpellChecker/DictionaryScripts.h"

#include <QLocale>
#include <QStringDecoder>

#include <array>

namespace {

// A word list is sampled from its start: its scripts show in the first words, and sampling
// keeps the cost of opening a dictionary flat whatever its size.
constexpr qsizetype KSampleBytes = 64 * 1024;
// A script counts when it holds this share of the sampled letters (in percent): a word list of
// one language may hold a few words of another, which do not make it a dictionary of that script.
constexpr qsizetype KMinSharePercent = 5;

// Letters of these belong to no particular writing system.
bool IsSharedScript(QChar::Script AScript)
{
    return AScript == QChar::Script_Common || AScript == QChar::Script_Inherited || AScript == QChar::Script_Unknown;
}

QList<QChar::Script> ScriptsOfLetters(QStringView AText, qsizetype AMinShare)
{
    std::array<qsizetype, QChar::ScriptCount> counts{};
    qsizetype letters = 0;
    for (const char32_t code : AText.toUcs4()) {
        if (!QChar::isLetter(code))
            continue;
        const QChar::Script script = QChar::script(code);
        if (IsSharedScript(script))
            continue;
        ++counts[script];
        ++letters;
    }
    QList<QChar::Script> scripts;
    for (int script = 0; script < QChar::ScriptCount; ++script)
        if (counts[script] && counts[script] * 100 >= letters * AMinShare)
            scripts.append(QChar::Script(script));
    return scripts;
}

// The "SET" line of an affix file; UTF-8 is not assumed when there is none, since Hunspell's
// default is ISO-8859-1.
QByteArray EncodingOf(QByteArrayView AAffix)
{
    qsizetype pos = 0;
    while (pos < AAffix.size()) {
        qsizetype end = AAffix.indexOf('\n', pos);
        if (end < 0)
            end = AAffix.size();
        const QByteArrayView line = AAffix.sliced(pos, end - pos).trimmed();
        if (line.startsWith("SET") && line.size() > 3 && (line[3] == ' ' || line[3] == '\t'))
            return line.sliced(4).trimmed().toByteArray();
        pos = end + 1;
    }
    return QByteArrayLiteral("ISO8859-1");
}

// Only the words of a word list's lines: the first line is a count, and flags after "/" and
// morphological fields after white space may be written in letters of another script.
QString WordsOf(QStringView AList)
{
    QString words;
    bool firstLine = true;
    for (const QStringView line : AList.tokenize(u'\n')) {
        if (std::exchange(firstLine, false))
            continue;
        qsizetype end = 0;
        while (end < line.size() && line[end] != u'/' && line[end] != u'\t' && line[end] != u' ')
            ++end;
        words.append(line.first(end));
        words.append(u' ');
    }
    return words;
}

}

QList<QChar::Script> ScriptsOfLocale(const QString& ATag)
{
    const QLocale locale(ATag);
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return {};
    return ScriptsOfLetters(locale.nativeLanguageName(), 0);
}

QList<QChar::Script> ScriptsOfWordList(QByteArrayView AAffix, QByteArrayView AWords)
{
    QByteArray encoding = EncodingOf(AAffix).toUpper();
    // Hunspell's spelling of Latin-1, which Qt's decoder does not know.
    if (encoding == "ISO8859-1")
        encoding = "ISO-8859-1";
    QStringDecoder decoder(encoding.constData());
    if (!decoder.isValid())
        return {};
    const QByteArrayView sample = AWords.first(qMin(AWords.size(), KSampleBytes));
    // The sample may end inside a character, and the last line inside a word: drop that line.
    const qsizetype lastLine = sample.lastIndexOf('\n');
    const QString text = decoder.decode(lastLine < 0 ? sample : sample.first(lastLine));
    return ScriptsOfLetters(WordsOf(text), KMinSharePercent);
}
