#include "ReferenceWordSplitter.h"
#include "framework/TQORWordSplitter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// The library's one-pass splitter against the splitter it replaced, over a large text of many
// languages, addresses, paths, numbers, apostrophes and quotes, and over random mixtures of the
// characters where the rules meet: both must give the same words, and the same word at every
// position.

namespace {

const QString KCheckerSeparators = QStringLiteral("[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_");

// Tokens of real text, the pieces random mixtures are made of.
const QStringList& Tokens()
{
    static const QStringList tokens = {
        // English
        u"the"_s, u"The"_s, u"THE"_s, u"spelling"_s, u"isn't"_s, u"don’t"_s, u"rock'n'roll"_s,
        u"'90s"_s, u"o'clock"_s, u"NASA"_s, u"I"_s, u"well-known"_s, u"e-mail"_s, u"4th"_s,
        u"x86_64"_s, u"v1.2.3"_s, u"Smith's"_s, u"students'"_s, u"U.S.A."_s, u"etc."_s,
        // German
        u"Straße"_s, u"Größe"_s, u"ÄRGER"_s, u"Übermaß"_s, u"„Wort“"_s, u"‚Zitat‘"_s, u"geht's"_s,
        // French
        u"l’homme"_s, u"aujourd'hui"_s, u"qu’il"_s, u"«mot»"_s, u"« mot »"_s, u"œuvre"_s,
        u"Ça"_s, u"élève"_s, u"c'est-à-dire"_s, u"‹ceci›"_s,
        // Russian, Greek, Hebrew (with points and geresh), Arabic
        u"Привет"_s, u"мир"_s, u"ЁЛКА"_s, u"«ёлка»"_s, u"κόσμε"_s, u"ΑΘΗΝΑ"_s, u"שָׁלוֹם"_s,
        u"עברית"_s, u"צה״ל"_s, u"ג׳ירפה"_s, u"مرحبا"_s,
        // Han, kana, Korean, Thai
        u"日本語"_s, u"のテキスト"_s, u"カタカナ"_s, u"中文字"_s, u"한국어"_s, u"ภาษาไทย"_s,
        // marks, title case, numbers of other kinds, outside the BMP
        u"cafe\u0301"_s, u"nai\u0308ve"_s, u"\u0301lone"_s, u"ǅungla"_s, u"Ⅻ"_s, u"x²"_s,
        u"½cup"_s, u"٣٤"_s, u"𝔣𝔬𝔬"_s, u"𝐀𝐁𝐂"_s, u"😀"_s, u"a😀b"_s, u"𠀀字"_s, u"ｆｕｌｌ"_s,
        u"ı"_s, u"İstanbul"_s, u"ß"_s, u"ﬁne"_s,
        // addresses and paths
        u"https://exmple.org/pth?q=1&r=2#frag"_s, u"http://a.b"_s, u"ftp://x.y/z."_s,
        u"file:///usr/share"_s, u"mailto:jon@exmple.com"_s, u"www.exmple.com"_s, u"WWW.Exmple.COM"_s,
        u"wWw.x"_s, u"www"_s, u"www."_s, u"jon.doe@exmple.com"_s, u"@noon"_s, u"a@"_s, u"a@b"_s,
        u"a@@b"_s, u"@"_s, u"x@ab.c."_s, u"/usr/shre/dict"_s, u"~/wrk"_s, u"~"_s, u"~~/x"_s,
        u"C:\\Usres\\x"_s, u"c:\\"_s, u"./run.sh"_s, u"../up"_s, u"/"_s, u"//"_s, u"://"_s,
        u":\\"_s, u"a:/b"_s, u"a://"_s, u"http:/x"_s, u"nrm://x?y=1!"_s, u"исполь@зование"_s,
        u"пример.рф/путь"_s, u"a/b"_s, u"and/or"_s, u"8:30"_s, u"Note:"_s, u"x:y"_s,
        u"[link](http://x.y)"_s, u"<a@b.c>"_s, u"(www.x.org)"_s, u"$HOME/x"_s, u"*.txt"_s,
        u"a+b=c"_s, u"50%"_s, u"#tag"_s, u"a_b"_s, u"a-b"_s, u"x.y.z"_s,
        // digits
        u"42"_s, u"3.14"_s, u"1,000"_s, u"2024-01-01"_s, u"abc123"_s, u"123abc"_s, u"0x1F"_s,
    };
    return tokens;
}

// What stands between tokens: white space, punctuation, quotes of many languages, controls.
const QStringList& Gaps()
{
    static const QStringList gaps = {
        u" "_s, u" "_s, u" "_s, u", "_s, u". "_s, u"! "_s, u"? "_s, u": "_s, u"; "_s, u"\n"_s,
        u"\t"_s, u"\r\n"_s, u"\u00A0"_s, u"\u2009"_s, u"\u200B"_s, u""_s, u"'"_s, u"’"_s,
        u"‘"_s, u"ʼ"_s, u"\""_s, u"“"_s, u"”"_s, u"„"_s, u"‚"_s, u"«"_s, u"»"_s, u"‹"_s, u"›"_s,
        u"「"_s, u"」"_s, u"『"_s, u"』"_s, u"—"_s, u"–"_s, u"-"_s, u"/"_s, u"\\"_s, u"@"_s,
        u"("_s, u")"_s, u"["_s, u"]"_s, u"…"_s, u"\u0001"_s, u"\uFEFF"_s, u"\uFFFD"_s, u"::"_s,
        u"~"_s, u"."_s, u":"_s, u"'s "_s,
    };
    return gaps;
}

// Single characters where the rules meet, for character soup.
const QString& Soup()
{
    static const QString soup =
        u"aaeeiinnrsttwwWxyzAZéßжЖשׁ\u05B8\u0301\u0308ǅ1209²Ⅻ''’’‘@@::///\\\\~~..,,;!?-_%*$[]=&+#  \t\n«»\"日カ"_s
        u"\U0001D523\U0001F600"_s;
    return soup;
}

QString Mixture(QRandomGenerator& ARandom, int ATokens)
{
    const QStringList& tokens = Tokens();
    const QStringList& gaps = Gaps();
    QString text;
    for (int i = 0; i < ATokens; ++i) {
        switch (ARandom.bounded(10)) {
        case 0: { // a token with its case changed
            const QString token = tokens.at(ARandom.bounded(tokens.size()));
            text += ARandom.bounded(2) ? token.toUpper() : token.toLower();
            break;
        }
        case 1: // soup
            for (int k = ARandom.bounded(1, 8); k > 0; --k) {
                const QChar c = Soup().at(ARandom.bounded(Soup().size()));
                text += c;
                // Keep surrogate pairs whole here; lone ones come below.
                if (c.isHighSurrogate())
                    text += QChar::lowSurrogate(QChar::surrogateToUcs4(c, u'\xDC00') | 0x23);
            }
            break;
        case 2: // a lone surrogate now and then
            text += ARandom.bounded(2) ? QChar(u'\xD835') : QChar(u'\xDD23');
            break;
        default:
            text += tokens.at(ARandom.bounded(tokens.size()));
        }
        text += gaps.at(ARandom.bounded(gaps.size()));
    }
    return text;
}

// The texts of this machine and of the project: licences, the sample.
QStringList FileTexts()
{
    QStringList texts;
    QStringList paths = {QStringLiteral(SAMPLES_DIR "/sample.txt")};
    const QDir licenses(QStringLiteral("/usr/share/common-licenses"));
    for (const QString& name : licenses.entryList(QDir::Files, QDir::Name))
        paths.append(licenses.filePath(name));
    for (const QString& path : paths) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            texts.append(QString::fromUtf8(file.readAll()));
    }
    return texts;
}

QString Visible(QStringView AText)
{
    QString shown;
    for (const QChar c : AText)
        shown += c.unicode() < 32 || c.unicode() > 126 ? u"\\u%1"_s.arg(uint(c.unicode()), 4, 16, QLatin1Char('0')) : QString(c);
    return shown;
}

QString Listed(QStringView AText, const QList<TQORTextRange>& AWords)
{
    QStringList words;
    for (const TQORTextRange& word : AWords)
        words.append(Visible(AText.mid(word.Start, word.Length)));
    return words.join(u" | ");
}

// Empty when both splitters agree on AText, else what differs.
QString Difference(const QString& ASeparators, TQORWordSplitter::TOptions AOptions, QStringView AText, bool AEveryPosition)
{
    const TQORWordSplitter splitter(ASeparators, AOptions);
    const ReferenceWordSplitter reference(ASeparators, AOptions);
    const QList<TQORTextRange> got = splitter.Words(AText);
    const QList<TQORTextRange> expected = reference.Words(AText);
    if (got != expected) {
        qsizetype i = 0;
        while (i < got.size() && i < expected.size() && got.at(i) == expected.at(i))
            ++i;
        const int from = qMax(0, (i < expected.size() ? expected.at(i).Start : got.value(i).Start) - 60);
        const QStringView around = AText.mid(from, 160);
        return u"Words differ near \"%1\"\n  new: %2\n  old: %3"_s.arg(
            Visible(around), Listed(AText, got.mid(i, 5)), Listed(AText, expected.mid(i, 5)));
    }
    if (!AEveryPosition)
        return QString();
    for (int pos = 0; pos <= AText.size(); ++pos) {
        TQORTextRange a{-1, -1};
        TQORTextRange b{-1, -1};
        const bool foundA = splitter.WordAt(AText, pos, a);
        const bool foundB = reference.WordAt(AText, pos, b);
        if (foundA != foundB || (foundA && a != b))
            return u"WordAt(%1) differs in \"%2\": new %3 (%4,%5), old %6 (%7,%8)"_s
                .arg(pos).arg(Visible(AText)).arg(int(foundA)).arg(a.Start).arg(a.Length).arg(int(foundB)).arg(b.Start).arg(b.Length);
    }
    return QString();
}

TQORWordSplitter::TOptions OptionsOf(int ABits)
{
    TQORWordSplitter::TOptions options;
    options.IgnoreUrls = ABits & 1;
    options.IgnoreNumbers = ABits & 2;
    options.IgnoreUpperCase = ABits & 4;
    return options;
}

}

class tst_WordSplitterDifferential : public QObject
{
    Q_OBJECT

private slots:
    void sameWords_data()
    {
        QTest::addColumn<QString>("separators");
        // The checker's own, none, and one that makes letters and quotes separators too.
        QTest::newRow("checker's separators") << KCheckerSeparators;
        QTest::newRow("no separators") << QString();
        QTest::newRow("letters and quotes separate") << u"x’«é—жש'ǅ"_s;
    }

    // Long texts: every rule meets its neighbours across many kinds of tokens.
    void sameWords()
    {
        QFETCH(QString, separators);
        QRandomGenerator random(20240615);
        QStringList texts = FileTexts();
        for (int i = 0; i < 40; ++i)
            texts.append(Mixture(random, 2000));
        QString all = texts.join(u'\n');
        texts.append(all);
        for (int bits = 0; bits < 8; ++bits)
            for (const QString& text : std::as_const(texts)) {
                const QString difference = Difference(separators, OptionsOf(bits), text, false);
                QVERIFY2(difference.isEmpty(), qPrintable(u"options %1: %2"_s.arg(bits).arg(difference)));
            }
    }

    void sameWordAtEveryPosition_data() { sameWords_data(); }

    // Short texts, every position asked.
    void sameWordAtEveryPosition()
    {
        QFETCH(QString, separators);
        QRandomGenerator random(7);
        for (int i = 0; i < 3000; ++i) {
            const QString text = Mixture(random, random.bounded(1, 12));
            const QString difference = Difference(separators, OptionsOf(random.bounded(8)), text, true);
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
    }
};

QTEST_GUILESS_MAIN(tst_WordSplitterDifferential)
#include "tst_wordsplitter_differential.moc"
