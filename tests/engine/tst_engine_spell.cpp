// Spelling through the engine's C interface: words cross in UTF-16 and reach Hunspell in the
// dictionary's own charset, results come back the same way.
#include "EngineTestSupport.h"

#include <QTest>

using namespace enginetest;

// Shared fixture for the spelling tests: one German dictionary opened in UTF-8 and one in
// ISO8859-1. Tests that add words or need a fresh state open their own handles.
class tst_EngineSpell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void spell_data();
    void spell();
    void suggest_data();
    void suggest();
    void morphology_data();
    void morphology();
    void add_data();
    void add();
    void eightBitCharsets_data();
    void eightBitCharsets();
    void unrepresentableWord_data();
    void unrepresentableWord();
    void nullWordIsEmptyWord();
    void resultsOfOneHandleSurviveCallsOnOthers();

private:
    // Any name other than exactly "UTF-8" maps to the ISO8859-1 handle.
    void* german(const QString& charset) const;

    SpellPtr FUtf8;
    SpellPtr FLatin1;
};

// Every data function iterates this list, so each case runs once per charset.
static const QStringList germanCharsets = {QStringLiteral("UTF-8"), QStringLiteral("ISO8859-1")};

void tst_EngineSpell::initTestCase()
{
    FUtf8 = openGerman(QStringLiteral("UTF-8"));
    FLatin1 = openGerman(QStringLiteral("ISO8859-1"));
    QVERIFY(FUtf8);
    QVERIFY(FLatin1);
}

void* tst_EngineSpell::german(const QString& charset) const
{
    return charset == QLatin1String("UTF-8") ? FUtf8.get() : FLatin1.get();
}

void tst_EngineSpell::spell_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("correct");

    const struct
    {
        const char* word;
        bool correct;
    } rows[] = {
        {"Müller", true},
        {"MÜLLER", true},  // Hunspell upper-cases ü only when it sees it in the right charset
        {"müller", false}, // a name keeps its capital
        {"Muller", false},
        {"Käse", true},
        {"Kase", false},
        {"Straßen", true}, // affixed forms
        {"Größen", true},
        {"Frauen", true},
        {"Fraun", false},
        {"Strassen", false},
    };
    // Each row is added once per charset, named by charset and word so that the names stay unique.
    for (const QString& charset : germanCharsets) {
        for (const auto& row : rows)
            QTest::addRow("%s %s", qPrintable(charset), row.word) << charset << QString::fromUtf8(row.word) << row.correct;
    }
}

void tst_EngineSpell::spell()
{
    QFETCH(QString, charset);
    QFETCH(QString, word);
    QFETCH(bool, correct);

    // HunspellSpell returns nonzero for a correct word. It is compared as a boolean because only
    // zero versus nonzero is fixed.
    QCOMPARE(HunspellSpell(german(charset), text(word)) != 0, correct);
}

void tst_EngineSpell::suggest_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("suggestion");

    // Short words with one letter too many: suggestion time limits never come into play.
    for (const QString& charset : germanCharsets) {
        QTest::addRow("%s Mülller", qPrintable(charset)) << charset << QStringLiteral("Mülller") << QStringLiteral("Müller");
        QTest::addRow("%s Kääse", qPrintable(charset)) << charset << QStringLiteral("Kääse") << QStringLiteral("Käse");
        QTest::addRow("%s Strasße", qPrintable(charset)) << charset << QStringLiteral("Strasße") << QStringLiteral("Straße");
    }
}

void tst_EngineSpell::suggest()
{
    QFETCH(QString, charset);
    QFETCH(QString, word);
    QFETCH(QString, suggestion);

    // fromList turns the engine's null-terminated list into a QStringList.
    const QStringList suggestions = fromList(HunspellSuggest(german(charset), text(word)));
    // On failure, the message shows every suggestion that came back.
    QVERIFY2(suggestions.contains(suggestion), qPrintable(suggestions.join(u',')));
}

void tst_EngineSpell::morphology_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("example");
    QTest::addColumn<QStringList>("expected");

    for (const QString& charset : germanCharsets) {
        // Latin-1 bytes of the charset name, used as the %s argument in the row names.
        const QByteArray cs = charset.toLatin1();
        QTest::addRow("%s analyze Straßen", cs.constData()) << charset << "analyze" << "Straßen" << QString()
                                                << QStringList{" st:Straße po:noun is:plural"};
        // A word missing from the dictionary gives an empty analysis, not an error.
        QTest::addRow("%s analyze unknown", cs.constData()) << charset << "analyze" << "Haus" << QString() << QStringList{};
        QTest::addRow("%s stem Größen", cs.constData()) << charset << "stem" << "Größen" << QString() << QStringList{"Größe"};
        QTest::addRow("%s stem Müller", cs.constData()) << charset << "stem" << "Müller" << QString() << QStringList{"Müller"};
        // Generate gives Frau the form that the example Straßen has, so the result is the plural
        // "Frauen".
        QTest::addRow("%s generate Frau like Straßen", cs.constData()) << charset << "generate" << "Frau" << "Straßen"
                                                           << QStringList{"Frauen"};
        QTest::addRow("%s generate Größe like Frauen", cs.constData()) << charset << "generate" << "Größe" << "Frauen"
                                                           << QStringList{"Größen"};
    }
}

void tst_EngineSpell::morphology()
{
    QFETCH(QString, charset);
    QFETCH(QString, operation);
    QFETCH(QString, word);
    QFETCH(QString, example);
    QFETCH(QStringList, expected);

    // The operation name picks the call. Any name other than "analyze" or "stem" runs generate
    // with the example.
    void* handle = german(charset);
    char16_t** list = operation == u"analyze" ? HunspellAnalyze(handle, text(word))
                      : operation == u"stem"  ? HunspellStem(handle, text(word))
                                              : HunspellGenerate(handle, text(word), text(example));
    QCOMPARE(fromList(list), expected);
}

void tst_EngineSpell::add_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("example");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("acceptedAfter");
    QTest::addColumn<QStringList>("rejectedAfter");

    for (const QString& charset : germanCharsets) {
        const QByteArray cs = charset.toLatin1();
        // A plain add accepts only the exact word. It gains no affixed forms, and a lower-case
        // initial is still rejected.
        QTest::addRow("%s plain word", cs.constData()) << charset << "Übermaß" << QString() << 0
                                           << QStringList{"Übermaß"}
                                           << QStringList{"Übermaßen", "übermaß"};
        // Adding with an example gives the new word the example's affixes, so the plural becomes
        // valid too.
        QTest::addRow("%s with the affixes of Straße", cs.constData()) << charset << "Ölkanne" << "Straße" << 0
                                                            << QStringList{"Ölkanne", "Ölkannen"} << QStringList{};
        // An example the dictionary does not know makes the add report 1, and the affixed form
        // stays rejected.
        QTest::addRow("%s example not in the dictionary", cs.constData()) << charset << "Ölkanne" << "Haus" << 1
                                                              << QStringList{} << QStringList{"Ölkannen"};
    }
}

// Every row gets its own handle: added words stay in a handle for its lifetime.
void tst_EngineSpell::add()
{
    QFETCH(QString, charset);
    QFETCH(QString, word);
    QFETCH(QString, example);
    QFETCH(int, status);
    QFETCH(QStringList, acceptedAfter);
    QFETCH(QStringList, rejectedAfter);

    // A fresh handle per row, and the word is first shown to be unknown. Otherwise the checks
    // after the add would prove nothing.
    const SpellPtr handle = openGerman(charset);
    QCOMPARE(HunspellSpell(handle.get(), text(word)), 0);
    // isNull, not isEmpty, tells the plain-add rows (QString()) apart from the rows that give an
    // example.
    const int result = example.isNull() ? HunspellAdd(handle.get(), text(word))
                                        : HunspellAddWithAffix(handle.get(), text(word), text(example));
    QCOMPARE(result, status);
    for (const QString& accepted : acceptedAfter)
        QVERIFY2(HunspellSpell(handle.get(), text(accepted)), qPrintable(accepted));
    for (const QString& rejected : rejectedAfter)
        QVERIFY2(!HunspellSpell(handle.get(), text(rejected)), qPrintable(rejected));
}

void tst_EngineSpell::eightBitCharsets_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QByteArray>("dictionaryWord");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("misspelling");

    // The dictionary word is written in the set's own bytes.
    QTest::newRow("ISO8859-2") << QByteArray("ISO8859-2") << QByteArray("\xB3\xF3" "d\xBC") << "łódź" << "łóddź";
    QTest::newRow("ISO8859-7") << QByteArray("ISO8859-7") << QByteArray("\xEB\xFC\xE3\xEF\xF2") << "λόγος" << "λόγγος";
    QTest::newRow("ISO8859-15") << QByteArray("ISO8859-15") << QByteArray("\xBDuvre") << "œuvre" << "œuvvre";
    QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << QByteArray("\xCD\xC9\xD2") << "мир" << "миир";
    QTest::newRow("KOI8-U") << QByteArray("KOI8-U") << QByteArray("\xA7\xD6\xC1\xCB") << "їжак" << "їжжак";
    QTest::newRow("microsoft-cp1251") << QByteArray("microsoft-cp1251") << QByteArray("\xEC\xE8\xF0") << "мир" << "миир";
    QTest::newRow("TIS620-2533") << QByteArray("TIS620-2533") << QByteArray("\xA1\xD2") << "กา" << "กกา";
    QTest::newRow("ISCII-DEVANAGARI") << QByteArray("ISCII-DEVANAGARI") << QByteArray("\xC6\xCC\xB3") << "नमक" << "नमकक";
}

void tst_EngineSpell::eightBitCharsets()
{
    QFETCH(QByteArray, charset);
    QFETCH(QByteArray, dictionaryWord);
    QFETCH(QString, word);
    QFETCH(QString, misspelling);

    // A minimal dictionary: an affix file holding only the SET line, and a word list holding one
    // word in that charset's bytes.
    const SpellPtr handle = openSpell("SET " + charset + "\n", "1\n" + dictionaryWord + "\n");
    QVERIFY(handle);
    QVERIFY(HunspellSpell(handle.get(), text(word)));
    QVERIFY(!HunspellSpell(handle.get(), text(misspelling)));
    // The dictionary holds a single word, so the only suggestion for its misspelling must be that
    // word, converted back to UTF-16.
    QCOMPARE(fromList(HunspellSuggest(handle.get(), text(misspelling))), QStringList{word});
}

void tst_EngineSpell::unrepresentableWord_data()
{
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("substitute");

    // A dictionary word with a character the charset lacks: dropping or replacing that
    // character would turn it into a word the dictionary knows.
    QTest::newRow("ISO8859-1 euro sign") << "ISO8859-1" << "Müller€" << "Müller?";
    QTest::newRow("ISO8859-1 Polish letter") << "ISO8859-1" << "Straßeł" << "Straße?";
    // A lone high surrogate. Its UTF-16 to UTF-8 replacement, U+FFFD, serves as the substitute.
    QTest::newRow("UTF-8 unpaired surrogate") << "UTF-8" << QString::fromUtf16(u"Müller\xD800")
                                              << QString::fromUtf16(u"Müller\xFFFD");
}

void tst_EngineSpell::unrepresentableWord()
{
    QFETCH(QString, charset);
    QFETCH(QString, word);
    QFETCH(QString, substitute);

    // A fresh handle, because the test attempts to add words.
    const SpellPtr handle = openGerman(charset);
    QCOMPARE(HunspellSpell(handle.get(), text(word)), 0);
    QCOMPARE(fromList(HunspellSuggest(handle.get(), text(word))), QStringList());
    QCOMPARE(fromList(HunspellAnalyze(handle.get(), text(word))), QStringList());
    QCOMPARE(fromList(HunspellStem(handle.get(), text(word))), QStringList());
    QCOMPARE(fromList(HunspellGenerate(handle.get(), text(word), u"Straßen")), QStringList());
    QCOMPARE(fromList(HunspellGenerate(handle.get(), u"Frau", text(word))), QStringList());
    // Both adds must report failure instead of adding a changed form of the word.
    QVERIFY(HunspellAdd(handle.get(), text(word)) != 0);
    QVERIFY(HunspellAddWithAffix(handle.get(), text(word), u"Straße") != 0);
    // After the refused adds, neither the substituted form nor the word itself is accepted, so
    // nothing was added under another spelling.
    QCOMPARE(HunspellSpell(handle.get(), text(substitute)), 0);
    QCOMPARE(HunspellSpell(handle.get(), text(word)), 0);
}

void tst_EngineSpell::nullWordIsEmptyWord()
{
    void* handle = FUtf8.get();
    // A null word must behave exactly like an empty one.
    QCOMPARE(HunspellSpell(handle, nullptr), HunspellSpell(handle, u""));
    QCOMPARE(fromList(HunspellSuggest(handle, nullptr)), fromList(HunspellSuggest(handle, u"")));
    QCOMPARE(fromList(HunspellAnalyze(handle, nullptr)), QStringList());
    QCOMPARE(fromList(HunspellStem(handle, nullptr)), QStringList());
    QCOMPARE(fromList(HunspellGenerate(handle, nullptr, nullptr)), QStringList());
    QCOMPARE(fromList(HunspellGenerate(handle, u"Frau", nullptr)), QStringList());
    // Even for a null word, the result is a list and not a null pointer.
    QVERIFY(HunspellSuggest(handle, nullptr) != nullptr);

    // A separate handle for the adds, because any add changes the handle's dictionary for its
    // lifetime.
    const SpellPtr scratch = openGerman(QStringLiteral("UTF-8"));
    QCOMPARE(HunspellAdd(scratch.get(), nullptr), HunspellAdd(scratch.get(), u""));
    QCOMPARE(HunspellAddWithAffix(scratch.get(), nullptr, nullptr),
             HunspellAddWithAffix(scratch.get(), u"", u""));
    // After the null and empty adds, the handle still spells known words.
    QVERIFY(HunspellSpell(scratch.get(), u"Müller"));
}

// Lists belong to the handle that made them and last until that handle's next call, whatever
// other handles do meanwhile.
void tst_EngineSpell::resultsOfOneHandleSurviveCallsOnOthers()
{
    // Three spelling handles, two of them with the same dictionary and charset, plus one
    // hyphenation handle.
    const SpellPtr utf8 = openGerman(QStringLiteral("UTF-8"));
    const SpellPtr latin1 = openGerman(QStringLiteral("ISO8859-1"));
    const SpellPtr other = openGerman(QStringLiteral("ISO8859-1"));
    const HyphenPtr patterns = openHyphen(germanPatterns(QStringLiteral("UTF-8")));

    // Each list is copied right after its call, so the raw pointers can later be compared against
    // what they first held.
    char16_t** suggestions = HunspellSuggest(utf8.get(), u"Mülller");
    const QStringList suggestionsAtOnce = fromList(suggestions);
    char16_t** stems = HunspellStem(latin1.get(), u"Straßen");
    const QStringList stemsAtOnce = fromList(stems);
    QVERIFY(suggestionsAtOnce.contains(QStringLiteral("Müller")));
    QCOMPARE(stemsAtOnce, QStringList{QStringLiteral("Straße")});

    // The same dictionary and charset in another handle, and a hyphenation handle.
    QVERIFY(!fromList(HunspellSuggest(other.get(), u"Kääse")).isEmpty());
    QVERIFY(!fromList(HunspellAnalyze(other.get(), u"Größen")).isEmpty());
    QVERIFY(!fromText(HyphenHyphenate(patterns.get(), u"Schiffahrt")->HyphWord).isEmpty());
    // After calls on the other three handles, both raw lists still hold their original contents.
    QCOMPARE(fromList(suggestions), suggestionsAtOnce);
    QCOMPARE(fromList(stems), stemsAtOnce);

    // This call on utf8 ends its earlier suggestions list, which is not read again. The list from
    // latin1 must stay intact.
    QVERIFY(!fromList(HunspellSuggest(utf8.get(), u"Fraun")).isEmpty());
    QCOMPARE(fromList(stems), stemsAtOnce);
    // suggestions now points to utf8's new list. The latin1 call that follows must not disturb it.
    suggestions = HunspellGenerate(utf8.get(), u"Größe", u"Frauen");
    QVERIFY(!fromList(HunspellSuggest(latin1.get(), u"Strasße")).isEmpty());
    QCOMPARE(fromList(suggestions), QStringList{QStringLiteral("Größen")});
}

QTEST_GUILESS_MAIN(tst_EngineSpell)
#include "tst_engine_spell.moc"
