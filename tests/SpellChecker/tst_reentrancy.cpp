// Application code that changes the files or dictionaries while the checker walks them: every
// handler and slot may close, rename, delete or open package files. Each row runs one operation
// with one such handler armed, checks that the handler really acted, and that the checker survives
// it (this test is meant to run under the sanitizers, which turn a touch of freed memory into a
// failure) with no dictionary outliving the opening of its file.

#include "PackageFixture.h"

#include "SpellChecker/TQORDictionary.h"
#include "SpellChecker/TQORSpellChecker.h"
#include "platform/Exception.h"

#include <QBuffer>
#include <QPointer>
#include <QtTest>

#include <algorithm>
#include <functional>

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

constexpr int PackageCount = 3;
constexpr int DictsPerPackage = 2;

// The operations that start from closed files and open them; ActivateIds starts from open files
// with inactive dictionaries.
bool Opens(Operation AOperation)
{
    switch (AOperation) {
    case Operation::OpenAll:
    case Operation::OpenOne:
    case Operation::ActivateIds:
    case Operation::SetFileList:
    case Operation::LoadConfig:
    case Operation::SetFiles:
        return true;
    default:
        return false;
    }
}

// How many packages the operation opens, and how many it closes, when undisturbed.
int FilesOpened(Operation AOperation)
{
    switch (AOperation) {
    case Operation::OpenAll:
    case Operation::SetFileList:
    case Operation::LoadConfig:
    case Operation::SetFiles:
        return PackageCount;
    case Operation::OpenOne:
        return 1;
    default:
        return 0;
    }
}

int FilesClosed(Operation AOperation)
{
    switch (AOperation) {
    case Operation::CloseAll:
    case Operation::Clear:
    case Operation::DestroyChecker:
        return PackageCount;
    case Operation::CloseOne:
    case Operation::DeleteOne:
        return 1;
    default:
        return 0;
    }
}

// Whether the operation activates the packages' dictionaries as well.
bool Activates(Operation AOperation)
{
    return AOperation == Operation::OpenAll || AOperation == Operation::ActivateIds || AOperation == Operation::LoadConfig;
}

// How often the hook runs when no handler disturbs the operation: exactly, but for the
// comparison, whose count depends on the sort and on the order the dictionaries arrive in.
struct TExpectedCalls
{
    int count;
    bool exact;
};

TExpectedCalls ExpectedCalls(Hook AHook, Operation AOperation)
{
    const int opened = FilesOpened(AOperation);
    const int closed = FilesClosed(AOperation);
    switch (AHook) {
    case Hook::OpenFile:
        return {opened, true};
    case Hook::CloseFile:
        return {closed, true};
    case Hook::CompareDicts:
        // Every dictionary after the first is compared with at least one already in the set.
        return {std::max(0, opened * DictsPerPackage - 1), false};
    case Hook::SpellChanged:
        // One notification per dictionary that arrives and per one that activates; a closing
        // package's active dictionaries each say so as they close, then the set once more.
        return {opened * DictsPerPackage + (Activates(AOperation) ? PackageCount * DictsPerPackage : 0)
                    + closed * (DictsPerPackage + 1),
                true};
    }
    return {0, true};
}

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

    // A checker with the three packages: open with active dictionaries for the operations that
    // close, closed for those that open, open with inactive dictionaries for ActivateIds.
    TQORSpellChecker* NewChecker(Operation AOperation) const
    {
        auto* checker = new TQORSpellChecker;
        for (const QString& path : paths)
            CheckerState::AddFile(*checker, path, !Opens(AOperation) || AOperation == Operation::ActivateIds);
        if (!Opens(AOperation))
            checker->OpenAll(false, TQORDictKinds::All());
        return checker;
    }

    // Calls AOnCall with the file of the event (none for the comparison and the notification)
    // each time the hook runs.
    static void Arm(TQORSpellChecker* AChecker, Hook AHook, const std::function<void(TQORDictFile*)>& AOnCall)
    {
        switch (AHook) {
        case Hook::SpellChanged:
            QObject::connect(AChecker, &TQORSpellBase::SpellChanged, AChecker, [AOnCall] { AOnCall(nullptr); });
            break;
        case Hook::OpenFile:
            AChecker->SetOnOpenFile([AOnCall](QObject*, TQORDictFile* F, std::unique_ptr<QIODevice>&) { AOnCall(F); });
            break;
        case Hook::CloseFile:
            AChecker->SetOnCloseFile([AOnCall](QObject*, TQORDictFile* F) { AOnCall(F); });
            break;
        case Hook::CompareDicts:
            AChecker->SetOnCompareDicts([AOnCall](QObject*, TQORDictionary* L, TQORDictionary* R, int32_t& result) {
                result = L->Name().compare(R->Name());
                AOnCall(nullptr);
            });
            break;
        }
    }

    // Runs the operation; for LoadConfig and SetFiles, ASource is a checker with all packages
    // open and active, and AConfig its saved configuration.
    void Run(TQORSpellChecker* AChecker, Operation AOperation, TQORSpellChecker& ASource, QBuffer& AConfig) const
    {
        QStringList ids;
        for (const QPointer<TQORDictionary>& dict : AChecker->DictSet().Snapshot())
            ids.append(dict->FullId());
        switch (AOperation) {
        case Operation::OpenAll:
            AChecker->OpenAll(true, TQORDictKinds::All());
            break;
        case Operation::CloseAll:
            AChecker->CloseAll(true, TQORDictKinds::All());
            break;
        case Operation::ActivateIds:
            AChecker->DictSet().ActivateIds(ids);
            break;
        case Operation::OpenOne:
            AChecker->Files()->Items(0)->Open();
            break;
        case Operation::CloseOne:
            AChecker->Files()->Items(0)->Close();
            break;
        case Operation::DeleteOne:
            AChecker->Files()->Delete(0);
            break;
        case Operation::Clear:
            AChecker->Files()->Clear();
            break;
        case Operation::SetFileList:
            AChecker->Files()->SetFileList(paths, true);
            break;
        case Operation::LoadConfig:
            AChecker->LoadConfig(AConfig, true);
            break;
        case Operation::SetFiles:
            AChecker->SetFiles(ASource.Files());
            break;
        case Operation::DestroyChecker:
            delete AChecker;
            break;
        }
    }

    void PrepareSource(TQORSpellChecker& ASource, QBuffer& AConfig) const
    {
        AConfig.open(QIODevice::ReadWrite);
        for (const QString& path : paths)
            CheckerState::AddFile(ASource, path, true);
        ASource.OpenAll(false, TQORDictKinds::All());
        ASource.SaveConfig(AConfig, true);
        AConfig.seek(0);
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
        QCOMPARE(paths.size(), PackageCount);
    }

    // What the rows below rely on: how often each hook runs during each operation when nobody
    // disturbs it.
    void hookCallsPerOperation_data()
    {
        QTest::addColumn<Hook>("hook");
        QTest::addColumn<Operation>("operation");
        for (const auto& [hook, hookName] : Hooks)
            for (const auto& [operation, operationName] : Operations)
                QTest::addRow("%s during %s", hookName, operationName) << hook << operation;
    }

    void hookCallsPerOperation()
    {
        QFETCH(Hook, hook);
        QFETCH(Operation, operation);
        TQORSpellChecker source;
        QBuffer config;
        PrepareSource(source, config);
        TQORSpellChecker* checker = NewChecker(operation);
        int calls = 0;
        bool armed = true;
        Arm(checker, hook, [&](TQORDictFile*) {
            if (armed)
                ++calls;
        });
        Run(checker, operation, source, config);
        armed = false;
        if (operation != Operation::DestroyChecker)
            delete checker;
        const TExpectedCalls expected = ExpectedCalls(hook, operation);
        if (expected.exact)
            QCOMPARE(calls, expected.count);
        else
            QVERIFY2(calls >= expected.count, qPrintable(QStringLiteral("%1 calls").arg(calls)));
    }

    // Only rows whose handler runs at least fireAt times: each one asserts that its action ran.
    void handlerChangesTheSetDuringAWalk_data()
    {
        QTest::addColumn<Hook>("hook");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<int>("fireAt");
        for (const auto& [hook, hookName] : Hooks)
            for (const auto& [operation, operationName] : Operations)
                for (int fireAt : {1, 3}) {
                    if (ExpectedCalls(hook, operation).count < fireAt)
                        continue;
                    for (const auto& [action, actionName] : Actions)
                        QTest::addRow("%s: %s during %s, call %d", hookName, actionName, operationName, fireAt)
                            << hook << action << operation << fireAt;
                }
    }

    // The handler acts once, at its fireAt-th call.
    void handlerChangesTheSetDuringAWalk()
    {
        QFETCH(Hook, hook);
        QFETCH(Action, action);
        QFETCH(Operation, operation);
        QFETCH(int, fireAt);

        TQORSpellChecker source;
        QBuffer config;
        PrepareSource(source, config);
        TQORSpellChecker* checker = NewChecker(operation);
        const QPointer<TQORSpellChecker> guard = checker;
        // What the application got hold of: the files and dictionaries before, and those after
        // the handler acted (a reopened package has new dictionaries).
        QList<QPointer<TQORDictFile>> files = checker->Files()->Snapshot();
        QList<QPointer<TQORDictionary>> dicts = checker->DictSet().Snapshot();

        int calls = 0;
        int fired = 0;
        bool armed = true; // until the operation returns: the clean-up below closes files too
        // The file a handler acts on: "own" is the file of the event, or the first one.
        Arm(checker, hook, [&](TQORDictFile* AOwn) {
            if (!armed || ++calls != fireAt)
                return;
            ++fired;
            TQORDictFiles* items = checker->Files();
            TQORDictFile* own = AOwn ? AOwn : (items->Count() ? items->Items(0) : nullptr);
            TQORDictFile* other = nullptr;
            for (int i = items->Count() - 1; i >= 0; --i)
                if (items->Items(i) != own) {
                    other = items->Items(i);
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
                items->Clear();
                break;
            case Action::ReopenOther:
                if (other) {
                    other->Close();
                    other->Open();
                }
                break;
            }
            files.append(checker->Files()->Snapshot());
            dicts.append(checker->DictSet().Snapshot());
        });

        try {
            Run(checker, operation, source, config);
        } catch (const Exception&) {
            // A handler may take away what the operation needs (a renamed file); raising is fine.
            QVERIFY(operation != Operation::DestroyChecker);
        }
        armed = false;
        QCOMPARE(fired, 1);

        if (operation == Operation::DestroyChecker) {
            // What the application held of the checker has gone with it, also what a handler
            // reopened while it was being destroyed, and the process-wide list no longer has it.
            QVERIFY(!guard);
            for (const QPointer<TQORDictFile>& file : files)
                QVERIFY(!file);
            for (const QPointer<TQORDictionary>& dict : dicts)
                QVERIFY(!dict);
            QCOMPARE(TQORSpellChecker::Global(), &source);
            return;
        }
        QVERIFY(guard);
        VerifyConsistent(*checker);
        delete checker;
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
