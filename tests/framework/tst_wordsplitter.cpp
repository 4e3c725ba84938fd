/*
 * Tests a splitter that turns text into word ranges (Start, Length), given a set of separator
 * characters and options. Rows cover apostrophes and quotes, the skipping of addresses, paths,
 * numbers and all-capital words, filtering by script, and finding the word at a position. WordsOf
 * maps each range back to its substring, so rows compare words rather than offsets.
 */
#include "framework/TQORWordSplitter.h"

#include <QtTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The checker's separators, as the spell checker gives them.
const QString KSeparators = QStringLiteral("[]()<>{};.,'\"#@&*!^:-+=/\\~`%|]$_");

// A fresh splitter is built on every call, using the checker's separators and the row's options.
QStringList WordsOf(const QString& AText, TQORWordSplitter::TOptions AOptions)
{
    QStringList words;
    for (const TQORTextRange& word : TQORWordSplitter(KSeparators, AOptions).Words(AText))
        words.append(AText.mid(word.Start, word.Length));
    return words;
}

}

class tst_WordSplitter : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("text");
        // Each letter flips a default, so an empty string means addresses and numbers are skipped
        // and capitals are checked.
        QTest::addColumn<QString>("options"); // letters: u IgnoreUrls off, n IgnoreNumbers off, c IgnoreUpperCase on
        QTest::addColumn<QStringList>("words");

        QTest::newRow("plain") << "Hello, wrld!" << "" << QStringList{"Hello", "wrld"};
        QTest::newRow("contraction") << "It isn't so." << "" << QStringList{"It", "isn't", "so"};
        QTest::newRow("typographic apostrophe") << u"l’homme qu’il"_s << "" << QStringList{u"l’homme"_s, u"qu’il"_s};
        // Apostrophes at a word's edge are not part of the word; "90s" then contains a digit and
        // is skipped as a number.
        QTest::newRow("apostrophe not between letters") << "'quoted' rock'n'roll '90s" << ""
                                                        << QStringList{"quoted", "rock'n'roll"};
        QTest::newRow("guillemets and low quotes") << u"«mot» „Wort“ “word”"_s << ""
                                                   << QStringList{"mot", "Wort", "word"};
        QTest::newRow("hyphen separates") << "well-known e-mail" << "" << QStringList{"well", "known", "e", "mail"};
        // "x_y" splits at the underscore separator, "5€" is skipped for its digit, and the symbol
        // © does not join z.
        QTest::newRow("separators and symbols") << "a+b=c (d) [e] x_y 5€ ©z" << ""
                                                << QStringList{"a", "b", "c", "d", "e", "x", "y", "z"};
        // The whole address, query included, is dropped, but the period after it still ends it, so
        // "Done" is kept.
        QTest::newRow("url skipped") << "see https://exmple.org/pth?q=1. Done" << "" << QStringList{"see", "Done"};
        QTest::newRow("url checked when asked") << "http://exmple.org" << "u" << QStringList{"http", "exmple", "org"};
        QTest::newRow("www skipped") << "at www.exmple.com today" << "" << QStringList{"at", "today"};
        QTest::newRow("e-mail skipped") << "write to jon.doe@exmple.com, please" << ""
                                        << QStringList{"write", "to", "please"};
        // Unix, home-relative and drive-letter paths are all dropped.
        QTest::newRow("paths skipped") << "open /usr/shre/dict or ~/wrk and C:\\Usres\\x" << ""
                                       << QStringList{"open", "or", "and"};
        QTest::newRow("at sign alone is no address") << "meet @ noon" << "" << QStringList{"meet", "noon"};
        // Any word containing a digit is skipped: abc123, 42 and 4th.
        QTest::newRow("numbers skipped") << "abc123 42 4th ok" << "" << QStringList{"ok"};
        // With numbers checked, "42" is still absent because a word needs a letter.
        QTest::newRow("numbers checked when asked") << "abc123 42 4th ok" << "n" << QStringList{"abc123", "4th", "ok"};
        QTest::newRow("capitals checked by default") << "NASA and Nasa" << "" << QStringList{"NASA", "and", "Nasa"};
        // All-capital words are skipped, including the single letter "I"; "Nasa" has lower-case
        // letters and is kept.
        QTest::newRow("capitals skipped when asked") << "NASA and Nasa I" << "c" << QStringList{"and", "Nasa"};
        QTest::newRow("no letters") << "--- ... 12:30 ___" << "n" << QStringList{};
        QTest::newRow("cyrillic and greek") << u"Привет, κόσμε!"_s << "" << QStringList{u"Привет"_s, u"κόσμε"_s};
        // Combining marks stay inside the word they follow.
        QTest::newRow("combining marks stay") << u"cafe\u0301 nai\u0308ve"_s << ""
                                              << QStringList{u"cafe\u0301"_s, u"nai\u0308ve"_s};
        // Surrogate pairs are read as single letters, so the word is not cut in half.
        QTest::newRow("outside the BMP") << u"𝔣𝔬𝔬 bar"_s << "" << QStringList{u"𝔣𝔬𝔬"_s, "bar"};
        QTest::newRow("han and kana not checked") << u"日本語のテキスト and text"_s << ""
                                                  << QStringList{"and", "text"};
        QTest::newRow("control characters separate") << "one\ttwo\u0001three" << "" << QStringList{"one", "two", "three"};
        QTest::newRow("empty") << "" << "" << QStringList{};
    }

    void words()
    {
        QFETCH(QString, text);
        QFETCH(QString, options);
        QFETCH(QStringList, words);
        TQORWordSplitter::TOptions o;
        // Options are built from defaults, with only these three flags changed.
        o.IgnoreUrls = !options.contains(u'u');
        o.IgnoreNumbers = !options.contains(u'n');
        o.IgnoreUpperCase = options.contains(u'c');
        QCOMPARE(WordsOf(text, o), words);
    }

    // Words all of whose letters are of scripts that no dictionary is written in are left alone;
    // a word with one letter of a dictionary's script, or of no particular script, is checked.
    void scripts_data()
    {
        QTest::addColumn<QString>("text");
        // QChar::Script values are held as int and converted back in scripts().
        QTest::addColumn<QList<int>>("scripts"); // QChar::Script
        QTest::addColumn<QStringList>("words");

        const QList<int> latin{QChar::Script_Latin};
        const QList<int> cyrillic{QChar::Script_Cyrillic};
        QTest::newRow("hebrew with latin dictionaries") << u"This sentense has שלום שגואה inside"_s << latin
                                                        << QStringList{"This", "sentense", "has", "inside"};
        // Hebrew points do not count as Latin letters, so the pointed word is still skipped.
        QTest::newRow("hebrew with niqqud") << u"שָׁלוֹם word"_s << latin << QStringList{"word"};
        QTest::newRow("arabic and greek") << u"مرحبا κόσμε word"_s << latin << QStringList{"word"};
        QTest::newRow("latin in a latin and cyrillic setup") << u"teh Привет"_s << QList<int>{QChar::Script_Latin, QChar::Script_Cyrillic}
                                                             << QStringList{"teh", u"Привет"_s};
        // With only a Cyrillic dictionary, Latin words, accented ones included, are skipped.
        QTest::newRow("latin in a cyrillic setup") << u"teh café Привет"_s << cyrillic << QStringList{u"Привет"_s};
        // One Latin letter is enough to check a mixed word; the Hebrew-only word is skipped.
        QTest::newRow("a word of two scripts") << u"abcשלום שלוםabc שלום"_s << latin << QStringList{u"abcשלום"_s, u"שלוםabc"_s};
        QTest::newRow("latin with combining marks") << u"café"_s << latin << QStringList{u"café"_s};
        // These letters count as no particular script, so they are checked even with a Cyrillic
        // dictionary.
        QTest::newRow("letters of no particular script") << u"𝔣𝔬𝔬 Привет"_s << cyrillic << QStringList{u"𝔣𝔬𝔬"_s, u"Привет"_s};
        QTest::newRow("outside the BMP") << u"𐌰𐌱𐌲 word"_s << latin << QStringList{"word"};
        // An apostrophe inside does not make a Hebrew word checked.
        QTest::newRow("apostrophe inside") << u"isn't שלו'ם"_s << latin << QStringList{"isn't"};
        // An empty script list turns the filter off.
        QTest::newRow("no scripts given: every script") << u"שלום word Привет"_s << QList<int>{}
                                                        << QStringList{u"שלום"_s, "word", u"Привет"_s};
    }

    void scripts()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, scripts);
        QFETCH(QStringList, words);
        TQORWordSplitter::TOptions o;
        for (const int script : scripts)
            o.Scripts.append(QChar::Script(script));
        QCOMPARE(WordsOf(text, o), words);
    }

    void wordAt_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("word"); // empty: none
        // "ab isn't, 12"
        QTest::newRow("inside") << 1 << "ab";
        QTest::newRow("at the start") << 0 << "ab";
        // Position 2 is just past "b", and a position at a word's end still finds that word.
        QTest::newRow("just after the end") << 2 << "ab";
        QTest::newRow("contraction") << 6 << "isn't";
        // Position 9 lies between the comma and the space, touching no word.
        QTest::newRow("between separators") << 9 << "";
        // WordAt returns "12" at position 11 even though words made of digits are among those
        // Words can skip.
        QTest::newRow("words are found whatever the skip rules") << 11 << "12";
    }

    void wordAt()
    {
        QFETCH(int, pos);
        QFETCH(QString, word);
        const QString text = QStringLiteral("ab isn't, 12");
        TQORTextRange range;
        const bool found = TQORWordSplitter(KSeparators).WordAt(text, pos, range);
        // The found flag must match whether the row expects a word, and the range is compared only
        // when one was found.
        QCOMPARE(found, !word.isEmpty());
        if (found)
            QCOMPARE(text.mid(range.Start, range.Length), word);
    }
};

QTEST_GUILESS_MAIN(tst_WordSplitter)
#include "tst_wordsplitter.moc"
