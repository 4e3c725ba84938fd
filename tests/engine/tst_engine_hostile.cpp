// Dictionary data that Hunspell or Hyphen trust and would break on: no handle. Rows that open
// hold what the engines handle (or what the engine makes harmless) and must keep loading. Every
// handle that opens is used the way that reaches the faults, so a check that lets a hostile row
// through crashes or hangs here, or fails under the sanitizers.
#include "EngineTestSupport.h"

#include <QTest>

using namespace enginetest;

class tst_EngineHostile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spellingData_data();
    void spellingData();
    void patternData_data();
    void patternData();
};

namespace {

const QByteArray someWords("3\nhello\nworld/A\nHaus\n");

// Words that reach the suggestion code's tables (TRY, KEY, REP, MAP, PHONE, ICONV) and its
// non-ASCII paths.
const QList<QString> spellingProbes = {QStringLiteral("helo"), QStringLiteral("wrld"), QStringLiteral("Hauss"),
                                       QStringLiteral("xyzzy"), QStringLiteral("h\u00e9llo"), QStringLiteral("HELLO"),
                                       QStringLiteral("ab\U0001F600c"), QStringLiteral("fooBar"),
                                       QStringLiteral("foobar"), QStringLiteral("fu"), QStringLiteral("f#"),
                                       QStringLiteral("fooobar")};

// Words that reach Hyphen's compound parts ("-"), its apostrophes, both word ends and its
// replacement code.
const QList<QString> hyphenationProbes = {QStringLiteral("abc"), QStringLiteral("ab-ab"), QStringLiteral("ab-abc-ab"),
                                          QStringLiteral("Schiffahrt"), QStringLiteral("sszab"), QStringLiteral("a"),
                                          QStringLiteral("d'ab"), QStringLiteral("\u00e9\u00e9-\u00e9b"),
                                          QString(120, u'a')};

QByteArray repeated(char c, int count)
{
    return QByteArray(count, c);
}

} // namespace

void tst_EngineHostile::spellingData_data()
{
    QTest::addColumn<QByteArray>("affix");
    QTest::addColumn<QByteArray>("words");
    QTest::addColumn<bool>("opens");

    // PHONE: Hunspell keeps a table that ends early or has a broken rule, without its end marks.
    QTest::newRow("PHONE count beyond its rules") << QByteArray("SET UTF-8\nPHONE 3\nPHONE AH A\n") << someWords << false;
    QTest::newRow("PHONE rule without replacement") << QByteArray("PHONE 2\nPHONE AH A\nPHONE B\n") << someWords << false;
    QTest::newRow("PHONE rule of another table") << QByteArray("PHONE 2\nPHONE AH A\nREP a b\n") << someWords << false;
    QTest::newRow("REP entry the other reader takes for PHONE") << QByteArray("REP 1\nPHONE 5\n") << someWords << false;

    // TRY and KEY of a UTF-8 file: their length in 16-bit characters is a count.
    QTest::newRow("TRY beyond U+FFFF") << QByteArray("SET UTF-8\nTRY ab\xF0\x9F\x98\x80" "c\n") << someWords << false;
    QTest::newRow("TRY with a byte that starts no character") << QByteArray("SET UTF-8\nTRY ab\xFF\n") << someWords << false;
    QTest::newRow("TRY with a missing continuation byte") << QByteArray("SET UTF-8\nTRY a\xC3\n") << someWords << false;
    QTest::newRow("KEY with invalid UTF-8") << QByteArray("SET UTF-8\nKEY qw\xF8" "e|as\n") << someWords << false;
    QTest::newRow("TRY-like keyword with invalid UTF-8") << QByteArray("SET UTF-8\nTRYME \xF5\n") << someWords << false;

    // Counts: Hunspell reserves room for the promised entries before reading them.
    for (const char* table : {"REP", "MAP", "ICONV", "OCONV", "BREAK", "COMPOUNDRULE", "CHECKCOMPOUNDPATTERN", "AF", "AM"}) {
        QTest::addRow("%s count beyond the file", table)
            << QByteArray(table) + " 2000000000\n" + table + " a b\n" << someWords << false;
    }
    QTest::newRow("PFX count beyond the file") << QByteArray("PFX A Y 2000000000\nPFX A 0 re .\n") << someWords << false;
    QTest::newRow("SFX count beyond the file") << QByteArray("SFX A Y 3\nSFX A 0 s .\nSFX A 0 es .\n") << someWords << false;
    QTest::newRow("REP count one beyond its entries") << QByteArray("REP 3\nREP a b\nREP c d\n") << someWords << false;
    QTest::newRow("count beyond the range of int") << QByteArray("MAP 99999999999\nMAP ab\n") << someWords << false;

    // ICONV and OCONV: a pattern of word-boundary marks only is empty and matches without end.
    QTest::newRow("ICONV pattern of one mark") << QByteArray("ICONV 1\nICONV _ x\n") << someWords << false;
    QTest::newRow("OCONV pattern of two marks") << QByteArray("OCONV 1\nOCONV __ x\n") << someWords << false;

    // AM: a word's description is the number of an alias.
    const QByteArray morphAliases("AM 2\nAM po:noun\nAM po:verb\n");
    QTest::newRow("AM alias beyond the table") << morphAliases << QByteArray("2\nHaus\t3\nhello\t1\n") << false;
    QTest::newRow("AM alias zero") << morphAliases << QByteArray("1\nHaus po:noun\n") << false;
    QTest::newRow("AM aliases in range") << morphAliases << QByteArray("3\nHaus\t1\nhello\t2\nworld\n") << true;
    QTest::newRow("AM table Hunspell drops") << QByteArray("AM 1\nXX po:noun\n") << QByteArray("1\nHaus po:noun\n") << true;

    // CHECKCOMPOUNDCASE of a one-byte file needs a table Hunspell builds after the last line.
    const QByteArray compounds("3\nfoo/X\nbar/X\nHaus\n");
    QTest::newRow("compound case check, reading given up")
        << QByteArray("CHECKCOMPOUNDCASE\nCOMPOUNDFLAG X\nMAP 0\n") << compounds << false;
    QTest::newRow("compound case check, flag set twice")
        << QByteArray("SET ISO8859-1\nCHECKCOMPOUNDCASE\nCOMPOUNDFLAG X\nCOMPOUNDFLAG Y\n") << compounds << false;
    QTest::newRow("compound case check, affix rule of another flag")
        << QByteArray("CHECKCOMPOUNDCASE\nCOMPOUNDFLAG X\nSFX A Y 1\nSFX B 0 s .\n") << compounds << false;
    QTest::newRow("compound case check, read to the end")
        << QByteArray("CHECKCOMPOUNDCASE\nCOMPOUNDFLAG X\nSFX A Y 1\nSFX A 0 s .\n") << compounds << true;
    QTest::newRow("compound case check after reading is given up")
        << QByteArray("MAP 0\nCHECKCOMPOUNDCASE\nCOMPOUNDFLAG X\n") << compounds << true;
    QTest::newRow("compound case check of a UTF-8 file, reading given up")
        << QByteArray("SET UTF-8\nCHECKCOMPOUNDCASE\nCOMPOUNDFLAG X\nMAP 0\n") << compounds << true;

    // MAP: an empty group matches without advancing, and the suggestions recurse until the
    // stack runs out.
    QTest::newRow("MAP empty group") << QByteArray("MAP 1\nMAP ()\n") << someWords << false;
    QTest::newRow("MAP empty group among characters") << QByteArray("MAP 2\nMAP ab\nMAP e(ee)()o\n") << someWords << false;
    QTest::newRow("MAP parenthesis without its pair") << QByteArray("MAP 1\nMAP (e()o\n") << someWords << true;

    // CHECKCOMPOUNDPATTERN: with a replacement shorter than the first pattern Hunspell reads
    // beyond the word (a comment in its place is blanked); patterns are compared with the bytes
    // before a part's end, so their length is bounded.
    const QByteArray compoundOf("COMPOUNDFLAG X\nCOMPOUNDMIN 1\nCHECKCOMPOUNDPATTERN 1\nCHECKCOMPOUNDPATTERN ");
    QTest::newRow("compound pattern replacement shorter than its pattern")
        << compoundOf + "oo ba u\n" << compounds << false;
    QTest::newRow("compound pattern replacement as long as its pattern") << compoundOf + "o b z\n" << compounds << true;
    QTest::newRow("compound pattern followed by a comment") << compoundOf + "oo ba\t# barfoo\n" << compounds << true;
    QTest::newRow("compound pattern of 65 bytes") << compoundOf + repeated('o', 65) + " ba\n" << compounds << false;
    QTest::newRow("compound pattern of 64 bytes") << compoundOf + repeated('o', 64) + " ba\n" << compounds << true;
    QTest::newRow("second compound pattern of 65 bytes") << compoundOf + "o " + repeated('b', 65) + "\n" << compounds << false;

    // Sizes: suggestions take time in proportion to KEY and TRY, every word to the rules of an
    // affix, loading to the square of them.
    QTest::newRow("KEY of 1025 bytes") << QByteArray("KEY ") + repeated('q', 1025) + "\n" << someWords << false;
    QTest::newRow("KEY of 1024 bytes") << QByteArray("KEY ") + repeated('q', 1024) + "\n" << someWords << true;
    QTest::newRow("TRY of 1025 bytes") << QByteArray("TRY ") + repeated('e', 1025) + "\n" << someWords << false;
    QTest::newRow("comment line of 16385 bytes") << QByteArray("# ") + repeated('x', 16383) + "\n" << someWords << false;
    QTest::newRow("1501 rules of one suffix") << QByteArray("SFX A Y 1501\n") + QByteArray("SFX A 0 0 .\n").repeated(1501)
                                             << someWords << false;
    QTest::newRow("1500 rules of one suffix")
        << QByteArray("SFX A Y 1500\n") + QByteArray("SFX A 0 0 .\n").repeated(1500) << someWords << true;
    QTest::newRow("1501 rules of one prefix over flags")
        << QByteArray("PFX A Y 900\n") + QByteArray("PFX A 0 re .\n").repeated(900) + "PFX B Y 601\n"
               + QByteArray("PFX B 0 re/A .\n").repeated(601)
        << someWords << false;
    QTest::newRow("COMPOUNDRULE of 1001 lines") << QByteArray("COMPOUNDRULE 1000\n") + QByteArray("COMPOUNDRULE X*\n").repeated(1000)
                                                << compounds << false;
    QTest::newRow("REP of 100001 lines") << QByteArray("REP 100000\n") + QByteArray("REP a e\n").repeated(100000)
                                         << someWords << false;
    // Headers are no rules: tr_TR has thousands of one-rule tables, each header counting "1".
    QByteArray oneRuleTables("FLAG num\n");
    for (int flag = 1; flag <= 2000; ++flag) {
        const QByteArray number = QByteArray::number(flag);
        oneRuleTables += "SFX " + number + " N 1\nSFX " + number + " 0 s" + number + " .\n";
    }
    QTest::newRow("2000 tables of one rule") << oneRuleTables << someWords << true;
    QByteArray manyRules("SFX A Y 400000\n");
    for (int rule = 0; rule < 400000; ++rule)
        manyRules += "SFX A 0 s" + QByteArray::number(rule) + " .\n";
    QTest::newRow("400001 affix lines") << manyRules << someWords << false;

    // What Hunspell checks itself.
    QTest::newRow("complete tables") << QByteArray("SET UTF-8\nTRY \xC3\xA4" "ab\nKEY qwe|asd\nPHONE 2\nPHONE AH A\nPHONE B _\n"
                                                   "REP 1\nREP a e\nMAP 1\nMAP a\xC3\xA4\nICONV 1\nICONV ___ x\nBREAK 0\n"
                                                   "SFX A Y 1\nSFX A 0 s .\n")
                                     << someWords << true;
    QTest::newRow("Latin-1 TRY of a Latin-1 file") << QByteArray("SET ISO8859-1\nTRY \xE4\xF6\xFC\n") << someWords << true;
    QTest::newRow("Latin-1 in comments and flags of a UTF-8 file")
        << QByteArray("SET UTF-8\nNAME Magyar helyes\xEDr\xE1si\nSFX \xFF Y 1\nSFX \xFF 0 s .\n")
        << QByteArray("1\nHaus/\xFF\n") << true;
    QTest::newRow("count below 1, Hunspell stops reading") << QByteArray("MAP 0\nPHONE 9\n") << someWords << true;
    // The REP table ends only the reading of FLAG, SET, REP, AF and AM; PHONE is read on.
    QTest::newRow("PHONE after a REP count below 1") << QByteArray("REP 0\nPHONE 9\n") << someWords << false;
    QTest::newRow("second PHONE table, Hunspell stops reading") << QByteArray("PHONE 1\nPHONE A B\nPHONE 9\n") << someWords << true;
    QTest::newRow("table without count") << QByteArray("MAP\nPHONE 9\n") << someWords << true;
    QTest::newRow("broken MAP entry") << QByteArray("MAP 2\nMAP ab\nREP x y\n") << someWords << true;
    QTest::newRow("word count a hint") << QByteArray() << QByteArray("1\nhello\nworld\nHaus\n") << true;
}

void tst_EngineHostile::spellingData()
{
    QFETCH(QByteArray, affix);
    QFETCH(QByteArray, words);
    QFETCH(bool, opens);

    const SpellPtr handle = openSpell(affix, words);
    QCOMPARE(handle != nullptr, opens);
    if (!handle)
        return;
    QVERIFY(HunspellSpell(handle.get(), u"Haus"));
    for (const QString& word : spellingProbes) {
        HunspellSpell(handle.get(), text(word));
        QVERIFY(HunspellSuggest(handle.get(), text(word)));
        QVERIFY(HunspellAnalyze(handle.get(), text(word)));
        QVERIFY(HunspellStem(handle.get(), text(word)));
    }
}

void tst_EngineHostile::patternData_data()
{
    QTest::addColumn<QByteArray>("patterns");
    QTest::addColumn<bool>("opens");

    // A break digit before a leading dot is written one slot before the hyphenation buffer.
    QTest::newRow("digit before a leading dot") << QByteArray("ISO8859-1\n1.ab\n") << false;
    QTest::newRow("digit before a leading dot, UTF-8") << QByteArray("UTF-8\n3.ab1c\n") << false;

    // NOHYPHEN
    QTest::newRow("NOHYPHEN twice before NEXTLEVEL") << QByteArray("UTF-8\nNOHYPHEN a,b\nNOHYPHEN c\nNEXTLEVEL\n1b1\n") << false;
    QTest::newRow("NOHYPHEN twice in one level") << QByteArray("UTF-8\nNOHYPHEN a\nNOHYPHEN b,c\n1b1\n") << false;
    QTest::newRow("NOHYPHEN list ending in a comma") << QByteArray("UTF-8\nNOHYPHEN a,\n") << false;
    QTest::newRow("NOHYPHEN at the end of a read piece")
        << QByteArray("UTF-8\nNOHYPHEN") + repeated(' ', 91) + "\n" << false;

    // UTF-8 files
    QTest::newRow("incomplete UTF-8 sequence") << QByteArray("UTF-8\na1\xC3\n") << false;
    QTest::newRow("stray continuation byte") << QByteArray("UTF-8\n\xA9" "1b\n") << false;
    QTest::newRow("Latin-1 byte in a comment of a UTF-8 file") << QByteArray("UTF-8\n% caf\xE9\na1b\n") << false;

    // Hyphen copies a pattern into arrays of 100 bytes, letters and digits apart.
    QTest::newRow("pattern of 99 letters") << QByteArray("ISO8859-1\n") + repeated('a', 99) + "1b\n" << false;
    QTest::newRow("long comment whose rest has 99 letters")
        << QByteArray("ISO8859-1\n% ") + repeated('x', 97) + repeated('a', 99) + "\n" << false;

    // Replacements index the replacement arrays, Hyphen's own ones for the parts of a compound.
    QTest::newRow("replacement without positions after a dot") << QByteArray("UTF-8\n.1/\n") << false;
    QTest::newRow("replacement without positions, Latin-1") << QByteArray("ISO8859-1\n.1/\n") << false;
    QTest::newRow("replacement with one comma over a dot") << QByteArray("ISO8859-1\n.f1f/ff=f,1\n") << false;
    QTest::newRow("replacement breaking before the word") << QByteArray("UTF-8\n1ab/x=,1,1\n") << false;
    QTest::newRow("replacement breaking after the leading dot") << QByteArray("UTF-8\n.1ab/x=,1,1\n") << false;
    QTest::newRow("replacement over the trailing dot") << QByteArray("UTF-8\nb1a./x=,1,3\n") << false;
    QTest::newRow("replacement beyond its characters") << QByteArray("UTF-8\n\xC3\xA9" "1\xC3\xA9/x=,2,3\n") << false;
    QTest::newRow("replacement of the parts level") << QByteArray("UTF-8\nNEXTLEVEL\n.1/\n") << false;

    // What Hyphen handles, or the handle makes harmless.
    QTest::newRow("pattern of 98 letters") << QByteArray("ISO8859-1\n") + repeated('a', 98) + "1\n" << true;
    QTest::newRow("digit 0 before a leading dot") << QByteArray("ISO8859-1\n0.a1b\n") << true;
    QTest::newRow("NOHYPHEN with CRLF") << QByteArray("UTF-8\nNOHYPHEN -,',\xE2\x80\x99\r\nNEXTLEVEL\r\n1b1\r\n") << true;
    QTest::newRow("NOHYPHEN of a comma") << QByteArray("UTF-8\nNOHYPHEN ,\n") << true;
    QTest::newRow("long comment split inside a character")
        << QByteArray("UTF-8\n% ") + QStringLiteral("\u0436\u0436\u0436\u0436\u0436 ").repeated(40).toUtf8() + "\n1b1\n" << true;
    QTest::newRow("hyphen minimums out of range") << QByteArray("ISO8859-1\nLEFTHYPHENMIN 200\nRIGHTHYPHENMIN -3\n1b1\n") << true;
    QTest::newRow("replacement of the compound level without positions")
        << QByteArray("ISO8859-1\n# http://example.org/a\n.1/\nNEXTLEVEL\n1b1\n") << true;
    QTest::newRow("replacement without a break in its region") << QByteArray("ISO8859-1\n# Einsilbler au/\xE4u/ck\n") << true;
    QTest::newRow("replacements as Hungarian writes them")
        << QByteArray("UTF-8\n.ros5s1za/sz=,3,1\n1s1zakas5s1za/sz=,6,1\n.mas5sz\xC3\xA1z8s3zok1ni/sz=3,1,1,14\n"
                      "ssz1/sz=sz,1,3\n")
        << true;
    QTest::newRow("replacement ending at the word's end") << QByteArray("UTF-8\nb1b./b=b,1,2\n") << true;
}

void tst_EngineHostile::patternData()
{
    QFETCH(QByteArray, patterns);
    QFETCH(bool, opens);

    const HyphenPtr handle = openHyphen(patterns);
    QCOMPARE(handle != nullptr, opens);
    if (!handle)
        return;
    for (const QString& word : hyphenationProbes) {
        const THyphen* result = HyphenHyphenate(handle.get(), text(word));
        QVERIFY(result && result->HyphWord);
        QCOMPARE(fromText(result->HyphWord).remove(u'=').size() >= word.size() - 2, true);
    }
}

QTEST_GUILESS_MAIN(tst_EngineHostile)
#include "tst_engine_hostile.moc"
