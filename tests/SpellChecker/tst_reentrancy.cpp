// Application code that changes the files or dictionaries while the checker walks them: every
// handler and slot may close, rename, delete or open package files. Each row runs one operation
// with one such handler armed and checks that the checker survives it (this test is meant to run
// under the sanitizers, which turn a touch of freed memory into a failure) and that no dictionary
// outlives the opening of its file.

#include "PackageFixture.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QPointer>
#include <QtTest>

namespace {

enum class Hook { SpellChanged, OpenFile, CloseFile, CompareDicts };
enum class Action { CloseOther, CloseOwn, DeleteOther, DeleteOwn, RenameOther, ClearFiles, ReopenOther };
enum class Operation { OpenAll, CloseAll, ActivateIds, OpenOne, CloseOne, DeleteOne, Clear, SetFileList,
                       LoadConfig, SetFiles, DestroyChecker };

const QList<std::pair<Hook, const char*>> Hooks = {
    {Hook::SpellChanged, "SpellChanged"}, {Hook::OpenFile, "OnOpenFile"},
    {Hook::CloseFile, "OnCloseFile"}, {Hook::CompareDicts, "OnCompareDicts"}};
const QList<std::pair<Action, const char*>> Actions = {
    {Action::CloseOther, "close another"}, {Action::CloseOwn, "close own"},
    {Action::DeleteOther, "delete another"}, {Action::DeleteOwn, "delete own"},
    {Action::RenameOther, "rename another"}, {Action::ClearFiles, "clear files"},
    {Action::ReopenOther, "reopen another"}};
const QList<std::pair<Operation, const char*>> Operations = {
    {Operation::OpenAll, "OpenAll"}, {Operation::CloseAll, "CloseAll"}, {Operation::ActivateIds, "ActivateIds"},
    {Operation::OpenOne, "Open"}, {Operation::CloseOne, "Close"}, {Operation::DeleteOne, "delete item"},
    {Operation::Clear, "Clear"}, {Operation::SetFileList, "SetFileList"}, {Operation::LoadConfig, "LoadConfig"},
    {Operation::SetFiles, "SetFiles"}, {Operation::DestroyChecker, "destroy checker"}};

}

class tst_Reentrancy : public QObject
{
    Q_OBJECT

    PackageFixture fixture;
    QStringList paths;

    // Every dictionary belongs to an open file of the checker, and the word services' arrays hold
    // only dictionaries of the set that have a handle.
    static void VerifyConsistent(TQORSpellChecker& AChecker)
    {
        QList<TQORDictFile*> files;
        for (int i = 0; i < AChecker.Files()->Count(); ++i)
            files.append(AChecker.Files()->Items(i));
        const QList<TQORDictionary*> all = AChecker.Dictionaries();
        for (const TQORDictionary* dict : all) {
            QVERIFY2(files.contains(dict->Source()), qPrintable(dict->FullId()));
            QVERIFY2(dict->Source()->Active(), qPrintable(dict->FullId()));
        }
        for (const auto* array : {&AChecker.DictSet().Spell(), &AChecker.DictSet().Suggest(), &AChecker.DictSet().Hyph()})
            for (TQORDictionary* dict : *array) {
                QVERIFY(all.contains(dict));
                QVERIFY(dict->RealActive());
            }
        for (TQORDictFile* file : files)
            QCOMPARE(file->FileId().isEmpty(), !file->Active());
        AChecker.Spell(QStringLiteral("alpha"));
        AChecker.Suggest(QStringLiteral("alpah"));
        AChecker.Hyphenate(QStringLiteral("banana"));
    }

private slots:
    void initTestCase()
    {
        for (const char* name : {"a", "b", "c"}) {
            const QString id = QString::fromLatin1(name);
            paths.append(fixture.Pack(id + QStringLiteral(".oxt"), QStringLiteral("org.test.") + id,
                                      {{TQORDictKind::dkSpell, QStringLiteral("spell_") + id, {QStringLiteral("alpha")}},
                                       {TQORDictKind::dkHyph, QStringLiteral("hyph_") + id, {QStringLiteral("1na")}}}));
        }
    }

    void handlerChangesTheSetDuringAWalk_data()
    {
        QTest::addColumn<Hook>("hook");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("fireAt");
        for (const auto& [hook, hookName] : Hooks)
            for (const auto& [action, actionName] : Actions)
                for (const auto& [operation, operationName] : Operations)
                    for (int fireAt : {1, 3})
                        QTest::addRow("%s: %s during %s, call %d", hookName, actionName, operationName, fireAt)
                            << hook << action << operation << fireAt;
    }

    // Three open packages a, b, c with a spelling and a hyphenation dictionary each, all active
    // except for the operations that open. The handler fires once, at its fireAt-th call.
    void handlerChangesTheSetDuringAWalk()
    {
        QFETCH(Hook, hook);
        QFETCH(Action, action);
        QFETCH(Operation, operation);
        QFETCH(int, fireAt);

        auto* checker = new TQORSpellChecker;
        QPointer<TQORSpellChecker> guard = checker;
        const bool opening = operation == Operation::OpenAll || operation == Operation::OpenOne
                             || operation == Operation::ActivateIds || operation == Operation::SetFileList
                             || operation == Operation::LoadConfig || operation == Operation::SetFiles;
        for (const QString& path : std::as_const(paths))
            CheckerState::AddFile(*checker, path, !opening || operation == Operation::ActivateIds);
        if (!opening)
            checker->OpenAll(false, TQORDictKinds::All());

        QBuffer config;
        config.open(QIODevice::ReadWrite);
        TQORSpellChecker source;
        if (operation == Operation::LoadConfig || operation == Operation::SetFiles) {
            for (const QString& path : std::as_const(paths))
                CheckerState::AddFile(source, path, true);
            source.OpenAll(false, TQORDictKinds::All());
            source.SaveConfig(config, true);
            config.seek(0);
        }

        int calls = 0;
        // The file a handler acts on: "own" is the file of the event, or the first one.
        const auto fire = [&](TQORDictFile* AOwn) {
            if (++calls != fireAt)
                return;
            TQORDictFiles* files = checker->Files();
            TQORDictFile* own = AOwn ? AOwn : (files->Count() ? files->Items(0) : nullptr);
            TQORDictFile* other = nullptr;
            for (int i = files->Count() - 1; i >= 0; --i)
                if (files->Items(i) != own) {
                    other = files->Items(i);
                    break;
                }
            switch (action) {
            case Action::CloseOther:
                if (other) other->Close();
                break;
            case Action::CloseOwn:
                if (own) own->Close();
                break;
            case Action::DeleteOther:
                delete other;
                break;
            case Action::DeleteOwn:
                delete own;
                break;
            case Action::RenameOther:
                if (other) other->SetFileName(other->FileName() + QStringLiteral(".renamed"));
                break;
            case Action::ClearFiles:
                files->Clear();
                break;
            case Action::ReopenOther:
                if (other) {
                    other->Close();
                    other->Open();
                }
                break;
            }
        };
        switch (hook) {
        case Hook::SpellChanged:
            connect(checker, &TQORSpellBase::SpellChanged, checker, [&] { fire(nullptr); });
            break;
        case Hook::OpenFile:
            checker->SetOnOpenFile([&](QObject*, TQORDictFile* F, std::unique_ptr<QIODevice>&) { fire(F); });
            break;
        case Hook::CloseFile:
            checker->SetOnCloseFile([&](QObject*, TQORDictFile* F) { fire(F); });
            break;
        case Hook::CompareDicts:
            checker->SetOnCompareDicts([&](QObject*, TQORDictionary* L, TQORDictionary* R, int32_t& result) {
                result = L->Name().compare(R->Name());
                fire(nullptr);
            });
            break;
        }

        QStringList ids;
        for (const TQORDictRef& ref : checker->DictSet().Snapshot())
            ids.append(ref.Get()->FullId());
        try {
            switch (operation) {
            case Operation::OpenAll:
                checker->OpenAll(true, TQORDictKinds::All());
                break;
            case Operation::CloseAll:
                checker->CloseAll(true, TQORDictKinds::All());
                break;
            case Operation::ActivateIds:
                checker->DictSet().ActivateIds(ids);
                break;
            case Operation::OpenOne:
                checker->Files()->Items(0)->Open();
                break;
            case Operation::CloseOne:
                checker->Files()->Items(0)->Close();
                break;
            case Operation::DeleteOne:
                checker->Files()->Delete(0);
                break;
            case Operation::Clear:
                checker->Files()->Clear();
                break;
            case Operation::SetFileList:
                checker->Files()->SetFileList(paths, true);
                break;
            case Operation::LoadConfig:
                checker->LoadConfig(config, true);
                break;
            case Operation::SetFiles:
                checker->SetFiles(source.Files());
                break;
            case Operation::DestroyChecker:
                delete checker;
                break;
            }
        } catch (const Exception&) {
            // A handler may take away what the operation needs (a renamed file); raising is fine.
        }
        if (guard) {
            VerifyConsistent(*checker);
            delete checker;
        }
    }

    // Closing from inside the open of the same file, through the notification of its first
    // dictionary: the open stops, and no dictionary stays behind for a closed file.
    void closeDuringOwnOpenLeavesNoOrphan()
    {
        TQORSpellChecker checker;
        TQORDictFile* file = CheckerState::AddFile(checker, paths.at(0), false);
        bool armed = true;
        connect(&checker, &TQORSpellBase::SpellChanged, &checker, [&] {
            if (std::exchange(armed, false))
                file->Close();
        });
        file->Open();
        QVERIFY(!file->Active());
        QVERIFY(checker.Dictionaries().isEmpty());
        checker.OpenAll(true, TQORDictKinds::All());
        QCOMPARE(checker.Dictionaries().size(), 2);
    }

    void collectionIndexesAreChecked_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        QTest::newRow("one past the end") << 1;
        QTest::newRow("far past the end") << 5;
    }

    void collectionIndexesAreChecked()
    {
        QFETCH(int, index);
        TQORSpellChecker checker;
        checker.Files()->Add()->SetFileName(QStringLiteral("only"));
        QVERIFY_THROWS_EXCEPTION(EListError, checker.Files()->Delete(index));
        QVERIFY_THROWS_EXCEPTION(EListError, checker.Files()->Item(index));
        if (index != 1)
            QVERIFY_THROWS_EXCEPTION(EListError, checker.Files()->Insert(index));
        QCOMPARE(checker.Files()->Count(), 1);
        QCOMPARE(checker.Files()->Insert(1)->Index(), 1); // Count() itself appends
        QCOMPARE(checker.Files()->Insert(0)->Index(), 0);
        QCOMPARE(checker.Files()->Items(1)->FileName(), QStringLiteral("only"));
    }
};

QTEST_GUILESS_MAIN(tst_Reentrancy)
#include "tst_reentrancy.moc"
