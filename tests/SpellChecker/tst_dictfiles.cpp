/*
 * Tests how a spell checker opens and closes dictionary packages. The packages are built by
 * PackageFixture in initTestCase and added to the checker's file list. Each one is opened by its
 * path or through an open-file handler that supplies a stream, and its dictionaries then show up
 * in the checker, inactive until opened. The cases check that opening is all or nothing, that
 * close handlers run and may touch the files, how location strings name archive entries, and how
 * display names are chosen for a locale. Each test builds its own checker, so the only shared
 * state is the package paths good and good2, which every test needs to exist.
 */
#include "PackageFixture.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORHyphDict.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "SpellChecker/TQORSpellDict.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QtTest>

using Dict = PackageFixture::Dict;

class tst_DictFiles : public QObject
{
    Q_OBJECT

    PackageFixture fixture;
    QString good;    // one spelling and one hyphenation dictionary
    // A single German spelling dictionary, so opening it alone adds exactly one dictionary; the
    // counts of 1 and 3 in later tests rest on this.
    QString good2;

private slots:
    void initTestCase()
    {
        // Pack takes the package file name, its identifier, the dictionaries as kind, name and
        // contents, and display names keyed by language tag; the "en" entry is what DisplayName
        // later returns.
        good = fixture.Pack(QStringLiteral("good.oxt"), QStringLiteral("org.test.good"),
                            {{TQORDictKind::dkSpell, QStringLiteral("en_US"), {QStringLiteral("word")}},
                             {TQORDictKind::dkHyph, QStringLiteral("hyph_en"), {QStringLiteral("1na")}}},
                            {{QStringLiteral("en"), QStringLiteral("English")}});
        good2 = fixture.Pack(QStringLiteral("good2.oxt"), QStringLiteral("org.test.good2"),
                             {{TQORDictKind::dkSpell, QStringLiteral("de_DE"), {QStringLiteral("Wort")}}});
    }

    void openCreatesInactiveDictionariesAndCloseClearsIdentity()
    {
        TQORSpellChecker checker;
        TQORDictFile* file = checker.Files()->Add();
        file->SetFileName(good);
        file->Open();
        QVERIFY(file->Active());
        QCOMPARE(file->FileId(), QStringLiteral("org.test.good"));
        QCOMPARE(file->DisplayName(), QStringLiteral("English"));
        const QList<TQORDictionary*> dicts = checker.Dictionaries();
        QCOMPARE(dicts.size(), 2);
        // Dictionaries with an identifier and a name looks up one entry; the casts check that each
        // kind in the package produced the matching dictionary class.
        QVERIFY(dynamic_cast<TQORSpellDict*>(checker.Dictionaries(QStringLiteral("org.test.good"), QStringLiteral("en_US"))));
        QVERIFY(dynamic_cast<TQORHyphDict*>(checker.Dictionaries(QStringLiteral("org.test.good"), QStringLiteral("hyph_en"))));
        for (const TQORDictionary* d : dicts) {
            QVERIFY(!d->Active());
            // FullId joins the package identifier and the dictionary name with "::", e.g.
            // "org.test.good::en_US".
            QCOMPARE(d->FullId(), QStringLiteral("org.test.good::") + d->Name());
            QCOMPARE(d->Locales(), (QList<TQORDictLocale>{{QStringLiteral("en-US"), QStringLiteral("English (United States)")}}));
        }
        // Opening every dictionary first makes the close below tear down active dictionaries,
        // which must also leave the DictSet's spelling list empty.
        checker.OpenAll(false, TQORDictKinds::All());
        file->Close();
        QVERIFY(!file->Active());
        // Close clears the identity read from the package, not only the active flag.
        QVERIFY(file->FileId().isEmpty() && file->DisplayName().isEmpty() && file->Version().isEmpty());
        QVERIFY(checker.Dictionaries().isEmpty());
        QVERIFY(checker.DictSet().Spell().isEmpty());
    }

    void renamingClosesOnlyOnARealChange()
    {
        TQORSpellChecker checker;
        int opened = 0;
        checker.SetOnOpenFile([&](QObject*, TQORDictFile*, std::unique_ptr<QIODevice>&) { ++opened; });
        TQORDictFile* file = checker.Files()->Add();
        file->SetFileName(good);
        file->Open();
        // A second Open of an active file must not call the open handler again, so opened stays 1.
        file->Open();
        QCOMPARE(opened, 1);
        file->SetFileName(good);
        QVERIFY(file->Active());
        // A name that differs only in case counts as a real change: the file closes and its
        // dictionaries go.
        file->SetFileName(good.toUpper());
        QVERIFY(!file->Active());
        QCOMPARE(file->FileName(), good.toUpper());
        QVERIFY(checker.Dictionaries().isEmpty());
    }

    void suppliedStreamIsUsedAndFreed()
    {
        TQORSpellChecker checker;
        QFile source(good);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QPointer<QBuffer> supplied;
        // The handler receives an empty stream and may fill it; the file then reads the package
        // from that buffer, which is why the file below needs no name.
        checker.SetOnOpenFile([&](QObject* sender, TQORDictFile*, std::unique_ptr<QIODevice>& stream) {
            QCOMPARE(sender, &checker);
            QVERIFY(!stream);
            auto buffer = std::make_unique<QBuffer>();
            buffer->setData(bytes);
            buffer->open(QIODevice::ReadOnly);
            // The QPointer turns null once the file deletes the buffer, which is how the test sees
            // the stream freed.
            supplied = buffer.get();
            stream = std::move(buffer);
        });
        TQORDictFile* file = checker.Files()->Add(); // no file name at all
        file->SetActive(true);
        QVERIFY(file->Active());
        QCOMPARE(file->FileId(), QStringLiteral("org.test.good"));
        QVERIFY(supplied);
        int closed = 0;
        checker.SetOnCloseFile([&](QObject*, TQORDictFile* f) {
            ++closed;
            QVERIFY(f->Active()); // the stream is still there for the handler
            // By the time the handler runs, the dictionaries are already gone even though the file
            // still counts as active.
            QVERIFY(checker.Dictionaries().isEmpty());
            // The exception must be swallowed: SetActive(false) still finishes, the handler ran
            // once, and the file ends inactive.
            throw std::runtime_error("a failing handler does not stop the close");
        });
        file->SetActive(false);
        QVERIFY(!supplied);
        QCOMPARE(closed, 1);
        QVERIFY(!file->Active());
    }

    // Every failure while opening leaves the file closed and the set untouched.
    void openingIsAllOrNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("handlerRaises");
        // Each row gives a path whose opening must throw; handlerRaises picks the row where the
        // open handler throws instead.
        QTest::newRow("not a zip archive") << fixture.Write(QStringLiteral("text.oxt"), "just some text") << false;
        QTest::newRow("empty file") << fixture.Write(QStringLiteral("empty.oxt"), QByteArray()) << false;
        QorPack::TOxtPackage badXml;
        badXml.Dictionaries = {QorPack::SpellDictionary(QStringLiteral("s"), {}, QStringLiteral("s.aff"), QStringLiteral("s.dic"))};
        // The registry file is cut short by 20 characters, so its XML is not well formed while the
        // manifest still points to it.
        QTest::newRow("broken registry file")
            << fixture.Write(QStringLiteral("badxml.oxt"),
                             QorPack::MakeZip({{QStringLiteral("META-INF/manifest.xml"), QorPack::MakeManifestXml(QStringLiteral("broken.xcu"))},
                                               {QStringLiteral("broken.xcu"), QorPack::MakeRegistryXcu(badXml.Dictionaries).chopped(20)}}))
            << false;
        // Path only names a location in the fixture and writes nothing, so this file does not
        // exist.
        QTest::newRow("missing file") << fixture.Path(QStringLiteral("missing.oxt")) << false;
        QTest::newRow("no file name") << QString() << false;
        QTest::newRow("handler raises") << good << true;
    }
    void openingIsAllOrNothing()
    {
        QFETCH(QString, path);
        QFETCH(bool, handlerRaises);
        TQORSpellChecker checker;
        // good2 is opened first so that each failed open can be checked to leave its one
        // dictionary in place.
        checker.Files()->Add()->SetFileName(good2);
        checker.Files()->Items(0)->Open();
        if (handlerRaises)
            checker.SetOnOpenFile([](QObject*, TQORDictFile* f, std::unique_ptr<QIODevice>& stream) {
                stream = std::make_unique<QFile>(f->FileName());
                stream->open(QIODevice::ReadOnly);
                // The throw comes after a valid stream has been supplied, so this row also covers
                // a failure once a stream already exists.
                throw EFOpenError(QStringLiteral("refused"));
            });
        TQORDictFile* file = checker.Files()->Add();
        file->SetFileName(path);
        try {
            file->SetActive(true);
            QFAIL("opening must fail");
        } catch (const Exception& e) {
            // Any Exception is accepted here, as long as it carries a message.
            QVERIFY(!e.Message().isEmpty());
        }
        QVERIFY(!file->Active());
        QVERIFY(file->FileId().isEmpty());
        QCOMPARE(checker.Dictionaries().size(), 1);
    }

    // Handlers run while files close, also from the checker's destructor; they may look at the
    // files and even close or rename them again.
    void closeHandlersMayUseTheFiles()
    {
        // Held in a unique_ptr so that reset can run the destructor while seen is still inspected.
        auto checker = std::make_unique<TQORSpellChecker>();
        // The true argument opens both files while listing them.
        checker->Files()->SetFileList({good, good2}, true);
        QStringList seen;
        checker->SetOnCloseFile([&](QObject* sender, TQORDictFile* file) {
            auto* owner = static_cast<TQORSpellChecker*>(sender);
            // The count is recorded at each close; "2" both times shows the files stay listed
            // while handlers run, even during destruction.
            seen.append(QString::number(owner->Files()->Count()));
            file->SetFileName(file->FileName() + QStringLiteral(".renamed")); // closes again: nothing happens
            file->SetActive(false);
        });
        checker->Files()->Items(0)->Close();
        QCOMPARE(checker->Files()->Items(0)->FileName(), good + QStringLiteral(".renamed"));
        checker.reset();
        // One entry comes from the explicit close of item 0 and one from the destructor closing
        // item 1; item 0, already closed, adds none.
        QCOMPARE(seen, (QStringList{QStringLiteral("2"), QStringLiteral("2")}));
    }

    void missingDataFailsActivationOnly()
    {
        // The registry lists two dictionaries, but the package holds none of their data files.
        QorPack::TOxtPackage package;
        package.Identifier = QStringLiteral("org.test.nodata");
        package.Dictionaries = {QorPack::SpellDictionary(QStringLiteral("s"), {}, QStringLiteral("s.aff"), QStringLiteral("s.dic")),
                                QorPack::HyphDictionary(QStringLiteral("h"), {}, QStringLiteral("hyph.dic"))};
        const QString path = fixture.Path(QStringLiteral("nodata.oxt"));
        QorPack::SaveOxt(path, package);
        TQORSpellChecker checker;
        checker.Files()->Add()->SetFileName(path);
        // Opening the file still succeeds and lists both dictionaries; only activating one of them
        // reads its data.
        checker.OpenAll(true, {});
        QCOMPARE(checker.Dictionaries().size(), 2);
        for (TQORDictionary* dict : checker.Dictionaries()) {
            // Each dictionary must fail to open and stay inactive without a handle.
            QVERIFY_THROWS_EXCEPTION(Exception, dict->Open());
            QVERIFY(!dict->Active());
            QVERIFY(!dict->Handle());
        }
    }

    // Two spaces make the word-list name begin with a space; two names make one hyphenation
    // entry name: neither entry exists, and activation fails.
    void malformedLocationsFailActivation()
    {
        QorPack::TOxtPackage package;
        package.Identifier = QStringLiteral("org.test.locations");
        package.Files = {{QStringLiteral("a.aff"), PackageFixture::AffixData()}, {QStringLiteral("a.dic"), PackageFixture::WordListData({QStringLiteral("w")})},
                         {QStringLiteral("h.dic"), PackageFixture::PatternData({QStringLiteral("1na")})}};
        package.Dictionaries = {QorPack::SpellDictionary(QStringLiteral("s"), {}, QStringLiteral("a.aff"), QStringLiteral(" a.dic")),
                                QorPack::HyphDictionary(QStringLiteral("h"), {}, QStringLiteral("h.dic %origin%/h.dic"))};
        const QString path = fixture.Path(QStringLiteral("locations.oxt"));
        QorPack::SaveOxt(path, package);
        TQORSpellChecker checker;
        checker.Files()->Add()->SetFileName(path);
        checker.OpenAll(true, {});
        for (TQORDictionary* dict : checker.Dictionaries()) {
            // The named entries are not in the archive, so the zip layer's exception is expected.
            QVERIFY_THROWS_EXCEPTION(EZipException, dict->Open());
            QVERIFY(!dict->Active());
        }
    }

    void locationsNameArchiveEntries_data()
    {
        QTest::addColumn<QString>("locations");
        QTest::addColumn<QString>("affix");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("pattern");
        // Every "%origin%/" is removed whatever its case, e.g. "x/%origin%/a.aff" becomes
        // "x/a.aff". Spelling splits at the first space, so "a.aff  a.dic" gives " a.dic". Without
        // a space the affix is empty. Hyphenation keeps the whole string.
        QTest::newRow("prefixed") << "%origin%/a.aff %origin%/a.dic" << "a.aff" << "a.dic" << "a.aff a.dic";
        QTest::newRow("capital prefix, twice") << "%ORIGIN%/x/%origin%/a.aff b.dic" << "x/a.aff" << "b.dic" << "x/a.aff b.dic";
        QTest::newRow("two spaces") << "a.aff  a.dic" << "a.aff" << " a.dic" << "a.aff  a.dic";
        QTest::newRow("no space") << "%origin%/only.dic" << "" << "only.dic" << "only.dic";
    }
    void locationsNameArchiveEntries()
    {
        QFETCH(QString, locations);
        QFETCH(QString, affix);
        QFETCH(QString, words);
        QFETCH(QString, pattern);
        TQORSpellChecker checker;
        TQORDictFile* source = checker.Files()->Add();
        // Built directly from a descriptor against an unopened file, so only location parsing runs
        // and no archive is read.
        TQORSpellDict spell(source, {TQORDictKind::dkSpell, QStringLiteral("s"), locations, {}});
        QString a, w;
        spell.ParseLocations(a, w);
        QCOMPARE(a, affix);
        QCOMPARE(w, words);
        TQORHyphDict hyph(source, {TQORDictKind::dkHyph, QStringLiteral("h"), locations, {}});
        QCOMPARE(hyph.ParseLocations(), pattern);
    }

    void setFileListIsAllOrNothing()
    {
        TQORSpellChecker checker;
        // Begins with the zip signature but is not an archive, so it fails only when opened.
        const QString broken = fixture.Write(QStringLiteral("broken.oxt"), "PK\x03\x04 broken");
        // After the failure no file is listed and no dictionary remains, not even those from good,
        // which comes before broken.
        QVERIFY_THROWS_EXCEPTION(Exception, checker.Files()->SetFileList({good, broken, good2}, true));
        QCOMPARE(checker.Files()->Count(), 0);
        QVERIFY(checker.Dictionaries().isEmpty());

        // Without opening, the paths are never touched.
        checker.Files()->SetFileList({good, fixture.Path(QStringLiteral("nowhere.oxt")), broken}, false);
        QCOMPARE(checker.Files()->Count(), 3);
        QCOMPARE(checker.Files()->Items(1)->FileName(), fixture.Path(QStringLiteral("nowhere.oxt")));
        QVERIFY(!checker.Files()->Items(0)->Active());

        // Three dictionaries: two from good and one from good2.
        checker.Files()->SetFileList({good, good2}, true);
        QCOMPARE(checker.Dictionaries().size(), 3);
    }

    void setFromDirTakesMatchingFiles()
    {
        PackageFixture dir;
        dir.Pack(QStringLiteral("b.oxt"), QStringLiteral("b"), {{TQORDictKind::dkSpell, QStringLiteral("b"), {}}});
        dir.Pack(QStringLiteral("a.oxt"), QStringLiteral("a"), {{TQORDictKind::dkSpell, QStringLiteral("a"), {}}});
        dir.Write(QStringLiteral("notes.txt"), "not a package");
        TQORSpellChecker checker;
        // Item 0 is expected to be a.oxt's package although b.oxt was written first, and notes.txt
        // is left out by the *.oxt mask.
        checker.Files()->SetFromDir(QFileInfo(dir.Path(QStringLiteral("a.oxt"))).path(), QStringLiteral("*.oxt"), true);
        QCOMPARE(checker.Files()->Count(), 2);
        QCOMPARE(checker.Files()->Items(0)->FileId(), QStringLiteral("a"));

        // An extra item makes the count of 3 distinguish "left unchanged" from "cleared" when
        // listing fails.
        checker.Files()->Add();
        QVERIFY_THROWS_EXCEPTION(EFOpenError, checker.Files()->SetFromDir(dir.Path(QStringLiteral("none")), QStringLiteral("*"), false));
        QCOMPARE(checker.Files()->Count(), 3); // unchanged when the folder cannot be listed
    }

    void itemAssignmentCopiesNameAndState()
    {
        TQORSpellChecker from;
        from.Files()->SetFileList({good, good2}, false);
        from.Files()->Items(1)->Open();
        TQORSpellChecker to;
        // Each item's name and active state are copied; item 1 is opened again in the target
        // checker, which gives its one dictionary from good2.
        to.SetFiles(from.Files());
        QCOMPARE(to.Files()->Count(), 2);
        QCOMPARE(to.Files()->Items(0)->FileName(), good);
        QVERIFY(!to.Files()->Items(0)->Active());
        QVERIFY(to.Files()->Items(1)->Active());
        QCOMPARE(to.Dictionaries().size(), 1);
        // The copied item can be found by its ID in the new list.
        QCOMPARE(to.Files()->FindItemID(to.Files()->Items(1)->ID()), to.Files()->Items(1));
    }

    void displayNameForTheUsersLanguage_data()
    {
        QTest::addColumn<QString>("tags");     // comma-separated
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected"); // the tag whose name is chosen; "" none
        // "de_DE" matches the tag "de" by its language part, and the match ignores case. Without a
        // match, "en" is taken. "fil" must match as a whole, not through "fi". When neither rule
        // applies, the first entry is taken, as the region-tag row expects.
        QTest::newRow("own language") << "en,de" << "de_DE" << "de";
        QTest::newRow("case of the tag") << "en,DE" << "de_AT" << "DE";
        QTest::newRow("falls back to en") << "fr,en,de" << "it_IT" << "en";
        QTest::newRow("three-letter language") << "en,fi,fil" << "fil_PH" << "fil";
        QTest::newRow("region tags match nothing") << "de-DE,en-US" << "de_DE" << "de-DE";
        QTest::newRow("none") << "" << "de_DE" << "";
    }
    void displayNameForTheUsersLanguage()
    {
        QFETCH(QString, tags);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        QList<TQORDisplayName> names;
        for (const QString& tag : tags.split(QLatin1Char(','), Qt::SkipEmptyParts))
            names.append({tag, QStringLiteral("name of ") + tag});
        // An empty expected value means DisplayNameFor returns a null string.
        QCOMPARE(TQORDictFile::DisplayNameFor(names, locale), expected.isEmpty() ? QString() : QStringLiteral("name of ") + expected);
    }

    void localeDisplayNames_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("names");
        // Each tag keeps its place and is kept as given: an underscore form is named too,
        // duplicates repeat, and an unknown or empty tag gets an empty name.
        QTest::newRow("tags") << QStringList{"de-DE", "en_GB", "fr", "xx-YY", "de-DE", ""}
                              << QStringList{"German (Germany)", "English (United Kingdom)", "French", "", "German (Germany)", ""};
        // The territory comes from the tag even for an unusual pair like de-US, an unknown
        // territory gives no name at all, and a script subtag is left out of the name.
        QTest::newRow("territory as tagged") << QStringList{"de-US", "en-ZZ", "sr-Latn-RS", "fil"}
                                             << QStringList{"German (United States)", "", "Serbian (Serbia)", "Filipino"};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }
    void localeDisplayNames()
    {
        QFETCH(QStringList, tags);
        QFETCH(QStringList, names);
        const QList<TQORDictLocale> locales = TQORDictionary::InitLocales(tags);
        QCOMPARE(locales.size(), tags.size());
        for (qsizetype i = 0; i < tags.size(); ++i) {
            QCOMPARE(locales.at(i).Tag, tags.at(i));
            QCOMPARE(locales.at(i).DisplayName, names.at(i));
        }
    }
};

QTEST_GUILESS_MAIN(tst_DictFiles)
#include "tst_dictfiles.moc"
