#include "FakeSpellChecker.h"
#include "FakeTextHost.h"

#include "framework/TQORSpellLink.h"
#include "framework/TQORSpellMessages.h"
#include "framework/TQORSpellObject.h"

#include <QtTest>

// A control that answers the link query with its link, as an adapter does.
class LinkedControl : public QObject
{
public:
    TQORSpellLink* link = nullptr;
    bool event(QEvent* AEvent) override
    {
        if (AEvent->type() != TQORSpellMessages::CM_SPELLGETLINK)
            return QObject::event(AEvent);
        static_cast<TQORSpellGetLinkEvent*>(AEvent)->Link = link;
        return true;
    }
};

class tst_SpellLink : public QObject
{
    Q_OBJECT

    FakeSpellChecker* checker = nullptr;
    FakeTextHost::State* text = nullptr;
    TQORSpellLink* link = nullptr;

    // The areas painted for each fragment, as "fragment:from-to" strings.
    QStringList Paint()
    {
        QStringList painted;
        checker->drawn.clear();
        for (int f = 0; f < text->paragraphs.size(); ++f) {
            const qsizetype before = checker->drawn.size();
            link->DrawErrors(nullptr, f, 0, 0, 0, nullptr);
            if (checker->drawn.size() > before)
                for (const auto& [from, to] : checker->drawn.last())
                    painted.append(QStringLiteral("%1:%2-%3").arg(f).arg(from).arg(to));
        }
        return painted;
    }

    bool CaretCheck(bool AForce)
    {
        bool redraw = false;
        link->InvalidateCaret(AForce, redraw);
        return redraw;
    }

private slots:
    void init()
    {
        checker = new FakeSpellChecker;
        checker->misspelled = {QStringLiteral("wrng"), QStringLiteral("bda"), QStringLiteral("tpyo")};
        checker->suggestions.insert(QStringLiteral("wrng"), {QStringLiteral("WRNG")});
        text = new FakeTextHost::State;
        text->paragraphs = {QStringLiteral("one wrng word"), QStringLiteral("bda and tpyo")};
        link = new TQORSpellLink(nullptr, new FakeTextHost(text));
        link->SetSpellChecker(checker);
    }

    void cleanup()
    {
        delete link;
        delete checker;
        delete text;
    }

    void paintsTheErrorsOfEachFragment()
    {
        QCOMPARE(Paint(), (QStringList{"0:40-80", "1:0-30", "1:80-120"}));
        link->DrawErrors(nullptr, 1, 0, 7, 11, nullptr);
        QCOMPARE(checker->origins.last(), QPoint(7, 11));
    }

    void inactiveLinksNeitherCheckNorPaint_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("no checker") << "checker";
        QTest::newRow("control switched off") << "settings";
        QTest::newRow("no open spelling dictionary") << "dictionaries";
        QTest::newRow("control cannot be checked") << "disabled";
    }

    void inactiveLinksNeitherCheckNorPaint()
    {
        QFETCH(QString, how);
        if (how == "checker")
            link->SetSpellChecker(nullptr);
        else if (how == "settings")
            link->Settings()->SetActive(false);
        else if (how == "dictionaries")
            checker->linksActive = false;
        else
            link->SetEnabled(false);
        QVERIFY(!link->Active());
        QCOMPARE(Paint(), QStringList{});
        QVERIFY(!link->MoveToNextError(true));
        QVERIFY(checker->asked.isEmpty());
    }

    void checksOnlyWhatChanged()
    {
        Paint();
        QCOMPARE(checker->asked.size(), 6);
        Paint();
        QCOMPARE(checker->asked.size(), 6); // fragments unchanged: nothing asked
        text->paragraphs[1] = QStringLiteral("bda and tpyo again");
        QCOMPARE(Paint(), (QStringList{"0:40-80", "1:0-30", "1:80-120"}));
        QCOMPARE(checker->asked.size(), 7); // only the new word
        Q_EMIT checker->SpellChanged();      // new dictionaries: everything again
        Paint();
        QCOMPARE(checker->asked.size(), 7 + 7);
    }

    // A word added to a dictionary or ignored: its underlines go without a check of anything,
    // and only its own verdict is asked again later.
    void anAcceptedWordLosesItsUnderlinesWithoutACheck()
    {
        int scans = 0;
        link->SetScanNotifier([&] { ++scans; });
        QCOMPARE(Paint(), (QStringList{"0:40-80", "1:0-30", "1:80-120"}));
        checker->asked.clear();
        text->changes.clear();
        checker->misspelled.remove(QStringLiteral("wrng"));
        Q_EMIT checker->WordAccepted(QStringLiteral("wrng"));
        QCOMPARE(text->changes, QList<TQORSpellChange>{TQORSpellChange::scRepaint});
        QCOMPARE(scans, 1);
        QCOMPARE(Paint(), (QStringList{"1:0-30", "1:80-120"}));
        QVERIFY(checker->asked.isEmpty());
        Q_EMIT checker->WordAccepted(QStringLiteral("unknown")); // underlines nothing: no repaint
        QCOMPARE(text->changes.size(), 1);
        text->paragraphs[1] += QStringLiteral(" wrng");
        Paint();
        QCOMPARE(checker->asked, QStringList{QStringLiteral("wrng")});
    }

    // Each edit re-checks only the words around it; after any sequence of edits the errors are
    // those of a check of the whole text.
    void editsRecheckAroundThemselvesAndAgreeWithAFullCheck()
    {
        const QStringList pieces{"one",     "wrng",    "bda",  "tpyo",    " ",    "  ",     "\t",        "isn't",
                                 "l\u2019homme", "'",   "-",    ",",       ".",    ":",      "/",         "@",
                                 "http://x.org/wrng", "a@bda.com", "/usr/tpyo", "www.wrng.com", "42", "x2", "WRNG", "\u00abbda\u00bb"};
        QRandomGenerator random(20261214);
        text->paragraphs = {QStringLiteral("one wrng word and bda, tpyo http://x.org/a end")};
        for (int step = 0; step < 400; ++step) {
            QString& paragraph = text->paragraphs[0];
            const int at = int(random.bounded(paragraph.size() + 1));
            if (random.bounded(3) == 0 && !paragraph.isEmpty()) {
                paragraph.remove(at, int(random.bounded(6)) + 1);
            } else {
                QString inserted;
                for (int n = int(random.bounded(3)) + 1; n > 0; --n)
                    inserted += pieces.at(int(random.bounded(pieces.size())));
                paragraph.insert(at, inserted);
            }
            const QList<TQORTextRange> incremental = link->FragmentErrors(0);
            TQORSpellLink full(nullptr, new FakeTextHost(text));
            full.SetSpellChecker(checker);
            QCOMPARE(incremental, full.FragmentErrors(0));
            if (paragraph.size() > 400) // keep it short, and its check short
                paragraph = paragraph.left(200);
        }
    }

    // Words of scripts that the checker's dictionaries are not written in are never asked
    // about, and a change of the dictionaries decides that again.
    void wordsOfOtherScriptsAreLeftAlone()
    {
        text->paragraphs = {QStringLiteral("wrng \u05e9\u05dc\u05d5\u05dd")};
        checker->misspelled.insert(QStringLiteral("\u05e9\u05dc\u05d5\u05dd"));
        checker->scripts = {QChar::Script_Latin};
        checker->Changed();
        QCOMPARE(Paint(), QStringList{"0:0-40"});
        QCOMPARE(checker->asked, QStringList{"wrng"});
        checker->scripts = {QChar::Script_Latin, QChar::Script_Hebrew};
        checker->Changed();
        QCOMPARE(Paint(), (QStringList{"0:0-40", "0:50-90"}));
    }

    void changesOfCheckerOrSettingsRecheckAndNotify()
    {
        int scans = 0;
        link->SetScanNotifier([&] { ++scans; });
        text->changes.clear();
        checker->Changed();
        link->Settings()->SetIgnoreUpperCase(true);
        link->Settings()->SetIgnoreUpperCase(true); // no change, no notification
        link->Invalidate(TQORSpellInvalidate::siText);
        link->Invalidate(TQORSpellInvalidate::siFont);
        QCOMPARE(text->changes, (QList<TQORSpellChange>{TQORSpellChange::scRecheck, TQORSpellChange::scRecheck}));
        QCOMPARE(scans, 3);
        link->ResetScanNotifier();
        checker->Changed();
        QCOMPARE(scans, 3);
    }

    // A paragraph of more distinct words than the verdict cache holds, checked again and again
    // (each key re-checks it): the words in use stay cached, and only new ones reach the checker.
    void verdictsInUseOutliveTheCachesBound()
    {
        // Words of letters only: words with digits are not checked.
        const auto paragraph = [](QChar APrefix) {
            QStringList words{QStringLiteral("kept")};
            for (int i = 0; i < 40000; ++i) {
                QString word = APrefix;
                for (int n = i; n; n /= 26)
                    word += QChar(u'a' + n % 26);
                words.append(word + u'z');
            }
            return words.join(u' ');
        };
        text->paragraphs = {paragraph(u'w')};
        Paint();
        text->paragraphs = {paragraph(u'x')};
        Paint();
        text->paragraphs = {paragraph(u'y')};
        Paint();
        // 120,001 distinct words: past 65,536 the cache once forgot everything, "kept" included.
        QCOMPARE(checker->asked.count(QStringLiteral("kept")), 1);
        QCOMPARE(checker->asked.size(), 1 + 3 * 40000);
    }

    // The errors of as many fragments as the cache holds stay cached; one more starts it over.
    // The verdicts of the first fragments' words are pushed out of the verdict cache by a long
    // fragment, so that a fragment checked again shows as a word asked again.
    void fragmentCacheHoldsItsBoundThenStartsOver()
    {
        constexpr int KBound = 4096;       // the fragments a link keeps the errors of
        constexpr int KEvicting = 70000;   // more words than the verdict cache holds
        const auto word = [](QChar APrefix, int AIndex) {
            QString result = APrefix;
            for (int n = AIndex; n; n /= 26)
                result += QChar(u'a' + n % 26);
            return result + u'z';
        };
        text->paragraphs.clear();
        for (int f = 0; f < KBound - 1; ++f)
            text->paragraphs.append(word(u'p', f));
        QStringList evicting;
        for (int i = 0; i < KEvicting; ++i)
            evicting.append(word(u'q', i));
        text->paragraphs.append(evicting.join(u' '));
        text->paragraphs.append(word(u'r', 0));
        const auto check = [this](int AFragment) { link->DrawErrors(nullptr, AFragment, 0, 0, 0, nullptr); };

        for (int f = 0; f < KBound; ++f)
            check(f);
        QCOMPARE(checker->asked.size(), KBound - 1 + KEvicting);
        checker->asked.clear();
        check(0); // still cached, although its word's verdict is gone
        QCOMPARE(checker->asked, QStringList{});
        check(KBound); // one fragment more: the cache starts over
        check(0);
        QCOMPARE(checker->asked, (QStringList{word(u'r', 0), word(u'p', 0)}));
    }

    // New dictionaries (or none) while a fragment is being checked: the verdicts given so far
    // belong to the old ones, so the fragment shows no errors from them, and is checked again on
    // the repaint that the change asks for.
    void aChangeRaisedWhileCheckingDiscardsTheFragmentsVerdicts_data()
    {
        QTest::addColumn<bool>("dictionariesClosed");
        QTest::addColumn<QStringList>("repainted");
        QTest::newRow("other dictionaries") << false << QStringList{"1:0-30"};
        QTest::newRow("dictionaries closed") << true << QStringList{};
    }

    void aChangeRaisedWhileCheckingDiscardsTheFragmentsVerdicts()
    {
        QFETCH(bool, dictionariesClosed);
        QFETCH(QStringList, repainted);
        // "word" ends the first fragment, after "wrng" was found misspelled.
        checker->onSpell = [this, dictionariesClosed](const QString& AWord) {
            if (AWord != u"word")
                return;
            checker->onSpell = nullptr;
            checker->misspelled = {QStringLiteral("bda")};
            checker->linksActive = !dictionariesClosed;
            Q_EMIT checker->SpellChanged();
        };
        text->changes.clear();
        link->DrawErrors(nullptr, 0, 0, 0, 0, nullptr);
        QCOMPARE(checker->drawn, (QList<QList<std::pair<int, int>>>{}));
        QCOMPARE(text->changes, QList<TQORSpellChange>{TQORSpellChange::scRecheck});
        checker->asked.clear();
        QCOMPARE(Paint(), repainted);
        if (!dictionariesClosed) {
            QVERIFY(checker->asked.contains(QStringLiteral("wrng")));
            // The answer given while the change was raised came from the old dictionaries.
            QVERIFY(checker->asked.contains(QStringLiteral("word")));
        }
    }

    // The notifier may replace or reset itself, or detach the link, while it runs.
    void aNotifierMayChangeTheLinkWhileItRuns()
    {
        const QString captured = QStringLiteral("a capture large enough to live on the heap");
        QStringList seen;
        link->SetScanNotifier([this, captured, &seen] {
            link->ResetScanNotifier();
            seen.append(captured);
        });
        link->Invalidate(TQORSpellInvalidate::siText);
        QCOMPARE(seen, QStringList{captured});

        link->SetScanNotifier([this, captured, &seen] {
            link->Detach();
            seen.append(captured);
        });
        text->changes.clear();
        checker->Changed();
        QCOMPARE(seen.size(), 2);
        // Detached: no more questions to the host, no checking, no painting, no notifying.
        QCOMPARE(text->changes, QList<TQORSpellChange>{});
        QVERIFY(link->Detached());
        QVERIFY(!link->Active());
        checker->asked.clear();
        QCOMPARE(Paint(), QStringList{});
        QVERIFY(!link->MoveToNextError(true));
        checker->Changed();
        link->Invalidate(TQORSpellInvalidate::siText);
        QCOMPARE(seen.size(), 2);
        QVERIFY(checker->asked.isEmpty());
    }

    void destroyedCheckerLeavesTheLinkWithoutOne()
    {
        delete checker;
        checker = nullptr;
        QCOMPARE(link->SpellChecker(), nullptr);
        QVERIFY(!link->Active());
        QCOMPARE(text->changes.last(), TQORSpellChange::scRecheck);
        checker = new FakeSpellChecker; // for cleanup
    }

    // Typing "wrng": the word is not flagged while the caret is in it or right behind it, and is
    // flagged as soon as the caret leaves it, with a repaint asked for.
    void wordBeingTypedIsHeldBack()
    {
        text->caret = 8; // "one wrng|": the word is held from now on, so its underline goes
        QVERIFY(CaretCheck(true));
        QVERIFY(!CaretCheck(true)); // typing on in the same word holds the same word: no repaint
        QCOMPARE(Paint(), (QStringList{"1:0-30", "1:80-120"}));
        text->caret = 6; // within the word: still held
        QVERIFY(!CaretCheck(false));
        QCOMPARE(Paint(), (QStringList{"1:0-30", "1:80-120"}));
        text->caret = 9; // past the blank: released
        QVERIFY(CaretCheck(false));
        QCOMPARE(Paint(), (QStringList{"0:40-80", "1:0-30", "1:80-120"}));
    }

    void holdFollowsTheTypingAndStopsAtAWordEnd_data()
    {
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("painted");
        QTest::newRow("caret at a word's start holds nothing")
            << 4 << QStringList{"0:40-80", "1:0-30", "1:80-120"};
        QTest::newRow("caret after a blank holds nothing")
            << 9 << QStringList{"0:40-80", "1:0-30", "1:80-120"};
        QTest::newRow("caret at the text's start (text set by the program)")
            << 0 << QStringList{"0:40-80", "1:0-30", "1:80-120"};
        QTest::newRow("caret at the end of a fragment") << 17 << QStringList{"0:40-80", "1:80-120"};
    }

    void holdFollowsTheTypingAndStopsAtAWordEnd()
    {
        QFETCH(int, caret);
        QFETCH(QStringList, painted);
        text->caret = caret;
        CaretCheck(true);
        QCOMPARE(Paint(), painted);
    }

    void scanStepsThroughErrorsAndShowsHeldOnes()
    {
        text->caret = 8;
        CaretCheck(true); // "wrng" held
        QVERIFY(link->MoveToNextError(true));
        QCOMPARE(text->caret, 4);
        QCOMPARE(text->selectionLength, 4);
        QCOMPARE(Paint(), (QStringList{"0:40-80", "1:0-30", "1:80-120"}));
        QVERIFY(link->HasCaretError());
        QString word;
        QVERIFY(link->GetCaretError(word));
        QCOMPARE(word, QStringLiteral("wrng"));
        QStringList suggestions{QStringLiteral("kept")};
        link->Suggest(suggestions);
        QCOMPARE(suggestions, (QStringList{"kept", "WRNG"}));

        QVERIFY(link->MoveToNextError(false)); // the next fragment
        QCOMPARE(text->caret, 14);
        link->SetCaretError(QStringLiteral("bad"));
        QCOMPARE(text->paragraphs.at(1), QStringLiteral("bad and tpyo"));
        QVERIFY(link->MoveToNextError(false)); // from the caret behind "bad"
        QCOMPARE(text->caret, 22);
        QVERIFY(!link->MoveToNextError(false));
        QVERIFY(link->MoveToNextError(true)); // a new pass starts over
        QCOMPARE(text->caret, 4);
    }

    void noCaretErrorBetweenWords()
    {
        text->caret = 3;
        QVERIFY(!link->HasCaretError());
        QString word = QStringLiteral("untouched");
        QVERIFY(!link->GetCaretError(word));
        QCOMPARE(word, QStringLiteral("untouched"));
        link->SetCaretError(QStringLiteral("x"));
        QCOMPARE(text->paragraphs.at(0), QStringLiteral("one wrng word"));
        QCOMPARE(link->ErrorAt(0, 8)->Start, 4); // right behind a word counts for menus
        QVERIFY(!link->ErrorAt(0, 9));
    }

    void getFromAsksTheControl()
    {
        LinkedControl control;
        QCOMPARE(TQORSpellLink::GetFrom(&control), nullptr);
        control.link = link;
        QCOMPARE(TQORSpellLink::GetFrom(&control), link);
        QCOMPARE(TQORSpellLink::GetFrom(&control, checker), link);
        FakeSpellChecker other;
        QCOMPARE(TQORSpellLink::GetFrom(&control, &other), nullptr);
        QObject plain;
        QCOMPARE(TQORSpellLink::GetFrom(&plain), nullptr);
        QCOMPARE(TQORSpellLink::GetFrom(nullptr), nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_SpellLink)
#include "tst_spelllink.moc"
