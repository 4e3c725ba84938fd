/*
 * Tests the text form that TComponentWriter writes and TComponentReader reads back, using test
 * components whose setters record what they do in the shared Log. TTestComponent carries one
 * property of each streamed kind plus the defined value ActiveDicts, and TTestItems makes
 * TTestItem rows for its collection. TTestDerived, TTestUnstreamable and TTestBadDefine cover a
 * default overridden in a subclass and two kinds of component the writer refuses. init clears Log
 * before each test, and each test then writes or reads text and compares the text, the values,
 * Log's order of entries and ComponentState, which must be restored even when reading fails.
 */
#include "platform/TCollection.h"
#include "platform/TComponent.h"
#include "platform/TComponentReader.h"
#include "platform/TComponentWriter.h"
#include "platform/TReader.h"
#include "platform/TWriter.h"

#include <QBuffer>
#include <QDateTime>
#include <QtTest>

namespace {

// What the test components did, in order, while being read.
QStringList Log;

} // namespace

// A collection row whose Active setter acts at once and may throw or delete the item. Size is not
// stored, so it is never written, and the reader refuses it as unknown.
class TTestItem : public TCollectionItem
{
    Q_OBJECT
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(int Size READ Size WRITE SetSize STORED false)

public:
    // Logging on construction shows, in Log, when the reader creates an item relative to the
    // setters of the item before it.
    explicit TTestItem(TCollection* ACollection) : TCollectionItem(ACollection) { Log << QStringLiteral("add"); }

    QString FileName() const { return FFileName; }
    void SetFileName(const QString& AValue) { FFileName = AValue; }
    bool Active() const { return FActive; }
    // Opening takes effect at once, like a package file's; a file named "broken" fails, and one
    // named "vanish" is deleted, as an application's handler may do.
    void SetActive(bool AValue)
    {
        // The throw comes before FActive is assigned, so the failed item stays inactive;
        // setterErrorComesAfterTheRest relies on this.
        if (AValue && FFileName == u"broken")
            throw std::runtime_error("cannot open broken");
        // After delete this no member may be touched, hence the immediate return. The reader must
        // then skip the item's remaining properties, as itemDeletedWhileRead checks.
        if (AValue && FFileName == u"vanish") {
            Log << QStringLiteral("vanish");
            delete this;
            return;
        }
        FActive = AValue;
        // The tests expect true to appear as 1, as in "open a=1", and an unnamed inactive item as
        // "open =0".
        Log << QStringLiteral("open %1=%2").arg(FFileName).arg(AValue);
    }
    int Size() const { return FSize; }
    void SetSize(int AValue) { FSize = AValue; }

private:
    QString FFileName;
    bool FActive = false;
    int FSize = 0;
};

// An owned collection whose factory lambda makes each new row a TTestItem, both for AddItem and
// for items the reader creates.
class TTestItems : public TOwnedCollection
{
    Q_OBJECT

public:
    explicit TTestItems(QObject* AOwner)
        : TOwnedCollection(AOwner, [](TCollection* c) { return new TTestItem(c); }) {}
    // The static_cast depends on every row coming from the factory above.
    TTestItem* Items(int AIndex) const { return static_cast<TTestItem*>(Item(AIndex)); }
};

// The kinds of properties that components stream: a read-only collection, strings, booleans
// and integers with and without declared defaults, a list, a reference, and a defined list
// value written after the properties.
class TTestComponent : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TTestItems* Items READ Items STORED true)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool ShowFiles READ ShowFiles WRITE SetShowFiles)
    Q_CLASSINFO("default:ShowFiles", "True")
    Q_PROPERTY(int Delay READ Delay WRITE SetDelay)
    Q_CLASSINFO("default:Delay", "200")
    Q_PROPERTY(int Count READ Count WRITE SetCount)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_CLASSINFO("default:Color", "255")
    Q_PROPERTY(QStringList Tags READ Tags WRITE SetTags)
    Q_PROPERTY(TTestComponent* Buddy READ Buddy WRITE SetBuddy)
    Q_PROPERTY(QString Secret READ Secret WRITE SetSecret STORED false)
    Q_PROPERTY(QString Computed READ Computed)

public:
    // The collection is created with this component as its owner. Items has no setter but is
    // marked stored, so it is always written, as "Items = <>" when empty.
    explicit TTestComponent(QObject* AOwner = nullptr) : TComponent(AOwner), FItems(new TTestItems(this)) {}

    TTestItems* Items() const { return FItems; }
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& AValue) { FCaption = AValue; }
    bool ShowFiles() const { return FShowFiles; }
    void SetShowFiles(bool AValue) { FShowFiles = AValue; }
    int Delay() const { return FDelay; }
    void SetDelay(int AValue) { FDelay = AValue; }
    int Count() const { return FCount; }
    void SetCount(int AValue) { FCount = AValue; }
    quint32 Color() const { return FColor; }
    void SetColor(quint32 AValue) { FColor = AValue; }
    QStringList Tags() const { return FTags; }
    void SetTags(const QStringList& AValue) { FTags = AValue; }
    TTestComponent* Buddy() const { return FBuddy; }
    void SetBuddy(TTestComponent* AValue) { FBuddy = AValue; }
    QString Secret() const { return FSecret; }
    void SetSecret(const QString& AValue) { FSecret = AValue; }
    QString Computed() const { return QStringLiteral("computed"); }

    // Public so that tests can set the ids directly; they are streamed only through the defined
    // property ActiveDicts, never as a Q_PROPERTY.
    QStringList FActiveIds;
    // The state seen while ActiveDicts is read, so a test can check which loading flags were set
    // at that moment.
    TComponentState FStateSeenByReadActive;

    // The base class's definitions come first. The last argument decides whether ActiveDicts is
    // written, so an empty id list writes nothing, and a target that reads such text keeps its old
    // ids, as roundTrip checks.
    void DefineProperties(TFiler& Filer) override
    {
        TComponent::DefineProperties(Filer);
        Filer.DefineProperty(QStringLiteral("ActiveDicts"),
                             [this](TReader& R) { ReadActive(R); },
                             [this](TWriter& W) { WriteActive(W); },
                             !FActiveIds.isEmpty());
    }

private:
    // The ids are gathered into a local list and assigned only after the whole list is read. A
    // non-string element throws from ReadString first, which leaves FActiveIds unchanged
    // (definedValueRefusedAfterTheRest).
    void ReadActive(TReader& Reader)
    {
        FStateSeenByReadActive = ComponentState();
        QStringList ids;
        Reader.ReadListBegin();
        while (!Reader.EndOfList())
            ids << Reader.ReadString();
        FActiveIds = ids;
        Log << QStringLiteral("activate %1").arg(ids.join(u','));
        Reader.ReadListEnd();
    }
    // Written as a parenthesised list with one quoted string per id, e.g. ( 'x' 'y' ).
    void WriteActive(TWriter& Writer)
    {
        Writer.WriteListBegin();
        for (const QString& id : std::as_const(FActiveIds))
            Writer.WriteString(id);
        Writer.WriteListEnd();
    }

    TTestItems* FItems;
    QString FCaption;
    // These initial values equal the declared class-info defaults (True, 200, 255), so a fresh
    // component writes none of ShowFiles, Delay or Color. Count has no declared default, so its 0
    // is always written.
    bool FShowFiles = true;
    int FDelay = 200;
    int FCount = 0;
    quint32 FColor = 255;
    QStringList FTags;
    TTestComponent* FBuddy = nullptr;
    QString FSecret;
};

// Base properties come first; a derived class may declare another default.
class TTestDerived : public TTestComponent
{
    Q_OBJECT
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_CLASSINFO("default:Big", "0")
    Q_CLASSINFO("default:Delay", "100")

public:
    using TTestComponent::TTestComponent;
    qint64 Big() const { return FBig; }
    void SetBig(qint64 AValue) { FBig = AValue; }

private:
    // Matches the declared default 0. The inherited FDelay stays 200 while this class declares
    // 100, so a fresh TTestDerived writes "Delay = 200".
    qint64 FBig = 0;
};

// Its only property is a QDateTime, which writerErrors expects the writer to refuse with
// EWriteError.
class TTestUnstreamable : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QDateTime When READ When WRITE SetWhen)

public:
    using TComponent::TComponent;
    QDateTime When() const { return {}; }
    void SetWhen(const QDateTime&) {}
};

class TTestBadDefine : public TComponent
{
    Q_OBJECT

public:
    using TComponent::TComponent;
    void DefineProperties(TFiler& Filer) override
    {
        // The reader is null while the write flag is true; writerErrors expects the writer to
        // refuse this definition.
        Filer.DefineProperty(QStringLiteral("Nothing"), nullptr, [](TWriter&) {}, true);
    }
};

class tst_ComponentStreaming : public QObject
{
    Q_OBJECT

private slots:
    // Log is global, so it is cleared before every test function and every data row.
    void init() { Log.clear(); }

    void writesTheTextForm();
    void defaultsNotWritten_data();
    void defaultsNotWritten();
    void roundTrip_data();
    void roundTrip();
    void readsInStreamOrder();
    void componentStateDuringStreaming();
    void references();
    void setterErrorComesAfterTheRest();
    void definedValueRefusedAfterTheRest();
    void itemDeletedWhileRead();
    void malformed_data();
    void malformed();
    void tooLarge();
    void writerErrors();
};

// Checks the exact text: item rows with and without properties, and a quote doubled inside a
// string. The codes 228 (ä) and 9 (tab) appear as #codes outside the quotes. Count is written at 0
// and Color off its default. Null Buddy, empty Tags and defaults are left out.
void tst_ComponentStreaming::writesTheTextForm()
{
    TTestComponent c;
    c.setObjectName(QStringLiteral("Checker1"));
    // AddItem returns the base item type; the factory guarantees the cast.
    auto* a = static_cast<TTestItem*>(c.Items()->AddItem());
    a->SetFileName(QStringLiteral("/path/a.oxt"));
    // FileName is set before Active, so the setter logs "open /path/a.oxt=1" rather than an empty
    // name.
    a->SetActive(true);
    c.Items()->AddItem();
    c.SetColor(65280);
    c.SetCaption(QStringLiteral("It's \u00e4\tb"));
    c.FActiveIds = QStringList{"org.example.en::en_US", "x::y"};

    QCOMPARE(TComponentWriter::WriteToString(&c),
             QStringLiteral("object Checker1: TTestComponent\n"
                            "  Items = <\n"
                            "    item\n"
                            "      FileName = '/path/a.oxt'\n"
                            "      Active = True\n"
                            "    end\n"
                            "    item\n"
                            "    end>\n"
                            "  Caption = 'It''s '#228#9'b'\n"
                            "  Count = 0\n"
                            "  Color = 65280\n"
                            "  ActiveDicts = (\n"
                            "    'org.example.en::en_US'\n"
                            "    'x::y')\n"
                            "end\n"));

    // A component with no objectName is written without a name or colon in its header line.
    TTestComponent unnamed;
    QCOMPARE(TComponentWriter::WriteToString(&unnamed),
             QStringLiteral("object TTestComponent\n  Items = <>\n  Count = 0\nend\n"));
}

// Each row sets one property and gives the line expected in the text, or an empty line when the
// property must not appear at all.
void tst_ComponentStreaming::defaultsNotWritten_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("line"); // empty: not written

    QTest::newRow("bool at its declared default True") << "ShowFiles" << QVariant(true) << "";
    QTest::newRow("bool False against default True") << "ShowFiles" << QVariant(false) << "ShowFiles = False";
    QTest::newRow("int at its declared default") << "Delay" << QVariant(200) << "";
    QTest::newRow("int off its declared default") << "Delay" << QVariant(-5) << "Delay = -5";
    QTest::newRow("unsigned at its declared default") << "Color" << QVariant(255u) << "";
    // 4278190080 exceeds the int range, so this shows unsigned values written in full rather than
    // as negatives.
    QTest::newRow("unsigned off its declared default") << "Color" << QVariant(4278190080u) << "Color = 4278190080";
    QTest::newRow("empty string") << "Caption" << QVariant(QString()) << "";
    QTest::newRow("empty list") << "Tags" << QVariant(QStringList()) << "";
    // An empty string element is still written, as '', with list elements indented four spaces.
    QTest::newRow("list") << "Tags" << QVariant(QStringList{"a", ""}) << "Tags = (\n    'a'\n    '')";
    QTest::newRow("not stored") << "Secret" << QVariant(QStringLiteral("x")) << "";
}

// Sets the property through QObject::setProperty, so the row's QVariant must convert to the
// property's type or the QVERIFY fails.
void tst_ComponentStreaming::defaultsNotWritten()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(QString, line);

    TTestComponent c;
    QVERIFY(c.setProperty(property.toLatin1(), value));
    const QString text = TComponentWriter::WriteToString(&c);
    if (line.isEmpty())
        QVERIFY2(!text.contains(QStringLiteral("  ") + property + QStringLiteral(" =")), qPrintable(text));
    else
        QVERIFY2(text.contains(QStringLiteral("\n  ") + line + u'\n'), qPrintable(text));
    // Never written: not stored, or read only; always written: a collection, an int without default.
    QVERIFY(!text.contains(QStringLiteral("Secret")));
    QVERIFY(!text.contains(QStringLiteral("Computed")));
    QVERIFY(text.contains(QStringLiteral("\n  Items = <>\n")));
    QVERIFY(text.contains(QStringLiteral("\n  Count = 0\n")));
}

// Each row is written from one TTestDerived and read into another; the values stress escaping and
// the int range limits.
void tst_ComponentStreaming::roundTrip_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("ids");

    QTest::newRow("plain") << "Spelling" << 3 << QStringList{"a::b"};
    QTest::newRow("quotes, controls, non-ASCII, surrogates")
        << QStringLiteral("'q'' \r\n\u0000\u00e9 \U0001F600 #1") << -2147483647 - 1
        << QStringList{QStringLiteral("\u00fc::\u00df"), "", "'"};
    // A lone high surrogate is not valid UTF-16 on its own, yet it must still read back as the
    // same single code unit.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 2147483647 << QStringList{};
}

void tst_ComponentStreaming::roundTrip()
{
    QFETCH(QString, caption);
    QFETCH(int, count);
    QFETCH(QStringList, ids);

    TTestDerived source;
    source.setObjectName(QStringLiteral("Source"));
    // The middle item has no file name and is left inactive, so it is written as an empty item.
    for (const QString& name : {QStringLiteral("/a.oxt"), QString(), QStringLiteral("/c \u00e4.oxt")}) {
        auto* item = static_cast<TTestItem*>(source.Items()->AddItem());
        item->SetFileName(name);
        item->SetActive(!name.isEmpty());
    }
    source.SetCaption(caption);
    source.SetCount(count);
    source.SetShowFiles(false);
    source.SetDelay(200); // not the derived class's default
    source.SetBig(-(qint64(1) << 40));
    source.SetTags(ids);
    source.FActiveIds = ids;
    const QString text = TComponentWriter::WriteToString(&source);
    QVERIFY2(text.contains(QStringLiteral("\n  Delay = 200\n")), qPrintable(text));
    // Every written character must be printable ASCII or a newline; anything else, such as
    // surrogates or control codes, has to be written as #codes.
    for (const QChar ch : text)
        QVERIFY2((ch.unicode() >= 0x20 && ch.unicode() < 0x7F) || ch == u'\n', qPrintable(text));

    TTestDerived target;
    // A stale value shows whether ActiveDicts was read at all.
    target.FActiveIds = QStringList{"stale"};
    QBuffer buffer;
    // ReadWrite lets the same buffer be written and then read after seek(0).
    buffer.open(QIODevice::ReadWrite);
    TComponentWriter::Write(buffer, &source);
    buffer.seek(0);
    TComponentReader::Read(buffer, &target);

    QCOMPARE(target.objectName(), QStringLiteral("Source"));
    // The three items are created anew by the reader through the collection's factory.
    QCOMPARE(target.Items()->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(target.Items()->Items(i)->FileName(), source.Items()->Items(i)->FileName());
        QCOMPARE(target.Items()->Items(i)->Active(), source.Items()->Items(i)->Active());
    }
    QCOMPARE(target.Caption(), caption);
    QCOMPARE(target.Count(), count);
    QCOMPARE(target.ShowFiles(), false);
    QCOMPARE(target.Delay(), 200);
    QCOMPARE(target.Big(), source.Big());
    QCOMPARE(target.Tags(), ids);
    // No active ids: nothing written, so the target keeps what it had.
    QCOMPARE(target.FActiveIds, ids.isEmpty() ? QStringList{"stale"} : ids);
    // With the ids made equal, writing the target must give the very same text as writing the
    // source, so nothing was lost or changed on the way.
    target.FActiveIds = ids;
    QCOMPARE(TComponentWriter::WriteToString(&target), text);
}

// Items are added and set one by one, and the defined values come after every property, so
// that whatever a setter opens is open before the next item and before the defined values.
void tst_ComponentStreaming::readsInStreamOrder()
{
    // The item added here is discarded by reading: Log shows only the two items from the text
    // being added, and the count is 2, not 3.
    TTestComponent c;
    c.Items()->AddItem();
    Log.clear();
    TComponentReader::ReadFromString(QStringLiteral("object TTestComponent\n"
                                                    "  Items = <\n"
                                                    "    item\n"
                                                    "      FileName = 'a'\n"
                                                    "      Active = True\n"
                                                    "    end\n"
                                                    "    item\n"
                                                    "      Active = False\n"
                                                    "      FileName = 'b'\n"
                                                    "    end>\n"
                                                    "  ActiveDicts = ('x' 'y')\n"
                                                    "end\n"),
                                     &c);
    // The second item sets Active before FileName, so its setter runs with an empty name, logged
    // as "open =0". The defined value comes last.
    QCOMPARE(Log, (QStringList{"add", "open a=1", "add", "open =0", "activate x,y"}));
    QCOMPARE(c.Items()->Count(), 2);
    QCOMPARE(c.Items()->Items(1)->FileName(), QStringLiteral("b"));

    // An empty collection in the text empties the component's.
    TComponentReader::ReadFromString(QStringLiteral("object TTestComponent Items = <> end"), &c);
    // An empty collection in the text removes every item the component had before.
    QCOMPARE(c.Items()->Count(), 0);
}

// Reads the component's own written text back into it while it is designing, to see which state
// flags are set during reading and which remain afterwards.
void tst_ComponentStreaming::componentStateDuringStreaming()
{
    TTestComponent c;
    c.SetDesigning(true);
    c.FActiveIds = QStringList{"x"};
    // FActiveIds is non-empty so ActiveDicts is written and ReadActive runs, recording the state
    // at that moment.
    TComponentReader::ReadFromString(TComponentWriter::WriteToString(&c), &c);
    QCOMPARE(c.FStateSeenByReadActive, TComponentState(csDesigning | csLoading | csReading));
    QCOMPARE(c.ComponentState(), TComponentState(csDesigning));

    // Restored also when reading fails.
    QVERIFY_THROWS_EXCEPTION(EReadError, TComponentReader::ReadFromString(QStringLiteral("object TTestComponent Nope = 1 end"), &c));
    // Nope is unknown, so EReadError is thrown, yet the loading flags are cleared and csDesigning
    // remains.
    QCOMPARE(c.ComponentState(), TComponentState(csDesigning));
}

// References are written as the target's objectName and resolved by name when read back. The
// components share the QObject form as their owner.
void tst_ComponentStreaming::references()
{
    QObject form;
    auto* first = new TTestComponent(&form);
    first->setObjectName(QStringLiteral("First"));
    auto* second = new TTestComponent(&form);
    second->setObjectName(QStringLiteral("Second"));
    // A plain QObject among the same siblings, so a reference to it resolves by name but has the
    // wrong type.
    auto* other = new QObject(&form);
    other->setObjectName(QStringLiteral("Plain"));

    first->SetBuddy(second);
    const QString text = TComponentWriter::WriteToString(first);
    QVERIFY2(text.contains(QStringLiteral("\n  Buddy = Second\n")), qPrintable(text));

    first->SetBuddy(nullptr);
    // Buddy was cleared, so reading the text again must find Second by name among the owner's
    // children.
    TComponentReader::ReadFromString(text, first);
    QCOMPARE(first->Buddy(), second);

    // The keyword nil sets the reference to null.
    TComponentReader::ReadFromString(QStringLiteral("object First: TTestComponent Buddy = nil end"), first);
    QCOMPARE(first->Buddy(), nullptr);

    // A resolver replaces the lookup among the owner's components.
    TTestComponent outside;
    outside.setObjectName(QStringLiteral("Outside"));
    TTestComponent lone;
    // lone has no owner, so only the resolver can supply Outside; a name the resolver does not
    // know yields nullptr.
    TComponentReader::ReadFromString(QStringLiteral("object TTestComponent\n  Buddy = Outside\nend"), &lone,
                                     [&](const QString& AName) -> QObject* {
                                         return AName == outside.objectName() ? &outside : nullptr;
                                     });
    QCOMPARE(lone.Buddy(), &outside);

    struct TCase { const char* Text; const char* Fragment; };
    for (const TCase& bad : {TCase{"object TTestComponent\n\n  Buddy = Nobody\nend", "Line 3: Unknown component \"Nobody\""},
                             TCase{"object TTestComponent\n  Buddy = Plain\nend", "Line 2: \"Plain\" is a QObject, not a TTestComponent"}}) {
        try {
            TComponentReader::ReadFromString(QString::fromLatin1(bad.Text), second);
            QFAIL(bad.Text);
        } catch (const EReadError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).contains(QLatin1String(bad.Fragment)), e.what());
        }
    }

    // A reference that cannot be written back is an error, not a silent loss.
    TTestComponent unnamedTarget;
    // The target has no objectName, so the reference has no name to be written under, and
    // EWriteError is thrown.
    first->SetBuddy(&unnamedTarget);
    QVERIFY_THROWS_EXCEPTION(EWriteError, TComponentWriter::WriteToString(first));
}

// A setter that raises (a package that cannot be opened) does not stop the reading: the
// other items and the defined values are read, and then its error is raised unchanged.
void tst_ComponentStreaming::setterErrorComesAfterTheRest()
{
    // The first item opens, the broken one throws inside its setter, and the third item and
    // ActiveDicts are still read before the exception leaves ReadFromString.
    TTestComponent c;
    try {
        TComponentReader::ReadFromString(QStringLiteral("object TTestComponent\n"
                                                        "  Items = <\n"
                                                        "    item FileName = 'a' Active = True end\n"
                                                        "    item FileName = 'broken' Active = True end\n"
                                                        "    item FileName = 'c' Active = True end>\n"
                                                        "  ActiveDicts = ('x')\n"
                                                        "end\n"),
                                         &c);
        QFAIL("the broken item opened");
    } catch (const std::runtime_error& e) {
        QCOMPARE(e.what(), "cannot open broken");
    }
    // The broken item is logged as "add" only; its setter threw before logging.
    QCOMPARE(Log, (QStringList{"add", "open a=1", "add", "add", "open c=1", "activate x"}));
    QCOMPARE(c.Items()->Count(), 3);
    // The broken item stays in the collection, inactive.
    QVERIFY(!c.Items()->Items(1)->Active());
    // The loading flags are cleared even though the setter's exception propagated.
    QCOMPARE(c.ComponentState(), TComponentState());
}

// What the component's own reader of a defined value refuses can only be found while it reads,
// after the properties before it; the properties after it are still read.
void tst_ComponentStreaming::definedValueRefusedAfterTheRest()
{
    // The bad element 1 can be found only while ReadActive reads it, after the items have been
    // set. Caption comes after it in the text.
    TTestComponent c;
    c.FActiveIds = QStringList{"kept"};
    try {
        TComponentReader::ReadFromString(QStringLiteral("object TTestComponent\n"
                                                        "  Items = <item FileName = 'a' end>\n"
                                                        "  ActiveDicts = (\n"
                                                        "    'x'\n"
                                                        "    1)\n"
                                                        "  Caption = 'after'\n"
                                                        "end\n"),
                                         &c);
        QFAIL("a number was read as an id");
    } catch (const EReadError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Line 5: String expected but \"1\" found"));
    }
    QCOMPARE(c.Items()->Count(), 1);
    // ReadActive threw before assigning its local list, so the old ids remain.
    QCOMPARE(c.FActiveIds, QStringList{"kept"});
    // The property after the refused defined value was still applied.
    QCOMPARE(c.Caption(), QStringLiteral("after"));
}

// An item that a setter's handler deleted gets no more properties; the next items do.
void tst_ComponentStreaming::itemDeletedWhileRead()
{
    // The first item deletes itself when Active is set, so its later FileName = 'gone' must not
    // reach the freed object.
    TTestComponent c;
    TComponentReader::ReadFromString(QStringLiteral("object TTestComponent\n"
                                                    "  Items = <\n"
                                                    "    item FileName = 'vanish' Active = True FileName = 'gone' end\n"
                                                    "    item FileName = 'b' Active = True end>\n"
                                                    "end\n"),
                                     &c);
    QCOMPARE(Log, (QStringList{"add", "vanish", "add", "open b=1"}));
    // Only the second item remains, since the first deleted itself during its setter.
    QCOMPARE(c.Items()->Count(), 1);
    QCOMPARE(c.Items()->Items(0)->FileName(), QStringLiteral("b"));
}

// Each row gives malformed text, the exact message with its line number, and whether the component
// must be left exactly as it was.
void tst_ComponentStreaming::malformed_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("changesNothing"); // found before anything is set

    // changesNothing defaults to true: most faults are found before any value is set.
    const auto row = [](const char* AName, const QByteArray& AText, const char* AMessage, bool AChangesNothing = true) {
        QTest::newRow(AName) << AText << QString::fromUtf8(AMessage) << AChangesNothing;
    };
    row("empty", "", "Line 1: \"object\" expected but the end of the text found");
    row("other class", "\n\nobject X: TOther\nend\n", "Line 3: The text describes a TOther, which cannot be read into a TTestComponent");
    // TComponent is accepted as the class name because it is a base of TTestComponent. Caption 'a'
    // is still not applied, because the unknown Nope is found before anything is set.
    row("base class accepted, unknown property", "object X: TComponent\n  Caption = 'a'\n  Nope = 1\nend",
        "Line 3: Unknown property \"Nope\" of TTestComponent");
    row("not stored property", "object TTestComponent\n  Secret = 'a'\nend", "Line 2: Unknown property \"Secret\" of TTestComponent");
    row("read-only property", "object TTestComponent\n  Computed = 'a'\nend", "Line 2: Unknown property \"Computed\" of TTestComponent");
    row("QObject's name is no property", "object TTestComponent\n  objectName = 'a'\nend",
        "Line 2: Unknown property \"objectName\" of TTestComponent");
    row("defined name differs", "object TTestComponent\n  ActiveDict = ('a')\nend", "Line 2: Unknown property \"ActiveDict\" of TTestComponent");
    row("missing =", "object TTestComponent\n  Caption 'a'\nend", "Line 2: \"=\" expected but a string found");
    row("unterminated string", "object TTestComponent\n  Caption = 'a\n'\nend", "Line 2: Unterminated string");
    // 65536 is one past the largest 16-bit code, so the code cannot be a single UTF-16 unit.
    row("character code too big", "object TTestComponent\n\n  Caption = #65536\nend", "Line 3: Character code expected after \"#\" (0 to 65535)");
    row("character code missing", "object TTestComponent\n  Caption = 'a'#\nend", "Line 2: Character code expected after \"#\" (0 to 65535)");
    row("integer for a string", "object TTestComponent\n  Caption = 1\nend", "Line 2: String expected but \"1\" found");
    row("string for a boolean", "object TTestComponent\n  ShowFiles = 'True'\nend", "Line 2: True or False expected but a string found");
    row("other word for a boolean", "object TTestComponent\n  ShowFiles = Yes\nend", "Line 2: True or False expected but \"Yes\" found");
    // 2147483648 is one past the largest int that Delay can hold.
    row("int out of range", "object TTestComponent\n  Delay = 2147483648\nend", "Line 2: Integer 2147483648 out of range for Delay");
    row("negative unsigned", "object TTestComponent\n  Color = -1\nend", "Line 2: Integer -1 out of range for Color");
    row("unsigned beyond 32 bits", "object TTestComponent\n  Color = 4294967296\nend", "Line 2: Integer 4294967296 out of range for Color");
    row("missing end", "object TTestComponent\n  Caption = 'a'\n", "Line 3: Property name expected but the end of the text found");
    row("text after end", "object TTestComponent\nend\nend", "Line 3: Text after the end of the object");
    row("nested object", "object TTestComponent\n  object B: TTestComponent\n  end\nend", "Line 2: Nested objects are not supported");
    row("item without end", "object TTestComponent\n  Items = <\n    item\n      FileName = 'a'>\nend",
        "Line 4: Property name expected but \">\" found");
    row("collection not closed", "object TTestComponent\n  Items = <\n    item\n    end\nend", "Line 5: \">\" expected but \"end\" found");
    row("value missing in an item", "object TTestComponent\n  Items = <\n    item\n      FileName =\n    end>\nend",
        "Line 5: Value expected but \"end\" found");
    // The one row that changes the component: the unknown Size is found only while the item is
    // being read, after it was created.
    row("unknown item property", "object TTestComponent\n  Items = <\n    item\n      Size = 1\n    end>\nend",
        "Line 4: Unknown property \"Size\" of TTestItem", false);
    row("list not closed", "object TTestComponent\n  ActiveDicts = (\n    'a'\nend", "Line 4: \")\" expected but \"end\" found");
    row("text cut inside the defined list", "object TTestComponent\n  Items = <item FileName = 'a' end>\n  ActiveDicts = (\n    'x'",
        "Line 4: \")\" expected but the end of the text found");
    row("text cut inside a string of the defined list", "object TTestComponent\n  Items = <item FileName = 'a' end>\n  ActiveDicts = (\n    'x",
        "Line 4: Unterminated string");
    row("text cut inside an item", "object TTestComponent\n  Items = <\n    item\n      FileName = 'a'",
        "Line 4: Property name expected but the end of the text found");
    row("list of integers", "object TTestComponent\n  Tags = (\n    1)\nend", "Line 3: String expected but \"1\" found");
    row("unexpected character", "object TTestComponent\n  Caption = @\nend", "Line 2: Unexpected character \"@\"");
    row("not UTF-8", "object TTestComponent\n  Caption = 'ok'\n  Caption = '\xff'\nend", "Line 3: The text is not valid UTF-8");
    row("not UTF-8, lines ended by CR", "object TTestComponent\r  Caption = 'ok'\r  Caption = '\xff'\rend", "Line 3: The text is not valid UTF-8");
    row("cut inside a character", "object TTestComponent\r\n  Caption = '\xc3", "Line 2: The text is not valid UTF-8");
    // What is read can be written back: the writer takes no qualified names for objects.
    row("qualified object name", "object A::B: TTestComponent\nend", "Line 1: \"A::B\" is no object name");
    row("qualified component name", "object TTestComponent\n  Buddy = A::B\nend", "Line 2: Component name expected but \"A::B\" found");
    row("qualified name in an item", "object TTestComponent\n  Items = <item FileName = A::B end>\nend",
        "Line 2: \"A::B\" is no value");
    // 33 nested lists are one level beyond the limit of 32.
    row("lists nested too deep", "object TTestComponent\n  ActiveDicts = " + QByteArray(33, '(') + QByteArray(33, ')') + "\nend",
        "Line 2: Values nested more than 32 levels deep");
    // The repeated text opens 40 collections, each inside an item, which is more than 32 levels.
    row("collections nested too deep in an item", "object TTestComponent\n  Items = " + QByteArray("<item X = ").repeated(40) + "\nend",
        "Line 2: Values nested more than 32 levels deep");
    // 200000 open parentheses are refused with the same message as 33 levels, however deep the
    // text goes.
    row("list nested beyond any stack", "object TTestComponent\n  ActiveDicts = " + QByteArray(200000, '(') + "\nend",
        "Line 2: Values nested more than 32 levels deep");
    // end is a keyword, so it cannot be a component's name in a reference.
    row("keyword for a component name", "object TTestComponent\n  Buddy = end\nend", "Line 2: Component name expected but \"end\" found");
}

// Malformed text is refused before anything is set; only what an item or a defined value
// turns out not to take is found while reading.
void tst_ComponentStreaming::malformed()
{
    // The text is kept as raw bytes, so invalid UTF-8 reaches the reader undecoded through the
    // QBuffer.
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(bool, changesNothing);

    TTestComponent c;
    c.setObjectName(QStringLiteral("Kept"));
    static_cast<TTestItem*>(c.Items()->AddItem())->SetFileName(QStringLiteral("kept"));
    c.SetCaption(QStringLiteral("kept"));
    c.FActiveIds = QStringList{"kept"};
    // Snapshot of the written text, used to prove that nothing changed when the row says it must
    // not.
    const QString before = TComponentWriter::WriteToString(&c);
    Log.clear();
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    try {
        TComponentReader::Read(buffer, &c);
        QFAIL("the text was accepted");
    } catch (const EReadError& e) {
        QCOMPARE(e.Message(), message);
        QCOMPARE(e.Line(), message.section(u' ', 1, 1).chopped(1).toInt());
    }
    // Besides an identical written text, no setter may have logged, so no item was created and no
    // value was opened.
    if (changesNothing) {
        QCOMPARE(Log, QStringList());
        QCOMPARE(TComponentWriter::WriteToString(&c), before);
    }
    // The loading flags are cleared whatever the kind of failure.
    QCOMPARE(c.ComponentState(), TComponentState());
}

// Text larger than a component's text may be is not read at all, also from a device that never
// ends.
void tst_ComponentStreaming::tooLarge()
{
    const QString message = QStringLiteral("Cannot read the component: the text is larger than 1024 KiB, more than a "
                                           "component's text may be");
    // 1 << 20 bytes of x alone already fill 1024 KiB, so the whole text exceeds the limit.
    QByteArray text = "object TTestComponent\n  Caption = '" + QByteArray(1 << 20, 'x') + "'\nend\n";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    // /dev/zero never reaches its end, so the reader must stop at the size limit rather than read
    // it all first.
    QFile zero(QStringLiteral("/dev/zero"));
    QVERIFY(zero.open(QIODevice::ReadOnly));
    TTestComponent c;
    // A buffer, a string and an endless device must all fail with the same message.
    for (const std::function<void()>& read : std::initializer_list<std::function<void()>>{
             [&] { TComponentReader::Read(buffer, &c); },
             [&] { TComponentReader::ReadFromString(QString::fromLatin1(text), &c); },
             [&] { TComponentReader::Read(zero, &c); }}) {
        try {
            read();
            QFAIL("the text was read");
        } catch (const EReadError& e) {
            QCOMPARE(e.Message(), message);
        }
    }
    // Nothing was applied from any of the three attempts.
    QCOMPARE(c.Caption(), QString());
}

void tst_ComponentStreaming::writerErrors()
{
    TTestUnstreamable unstreamable;
    QVERIFY_THROWS_EXCEPTION(EWriteError, TComponentWriter::WriteToString(&unstreamable));

    TTestBadDefine badDefine;
    QVERIFY_THROWS_EXCEPTION(EWriteError, TComponentWriter::WriteToString(&badDefine));

    TTestComponent badName;
    // A name with spaces cannot be written as an object name in the header line.
    badName.setObjectName(QStringLiteral("not a name"));
    QVERIFY_THROWS_EXCEPTION(EWriteError, TComponentWriter::WriteToString(&badName));

    // A reference to a component named like a keyword would read back as something else.
    for (const QString& keyword : {QStringLiteral("Nil"), QStringLiteral("end"), QStringLiteral("ITEM")}) {
        TTestComponent named;
        named.setObjectName(keyword);
        TTestComponent referrer;
        referrer.SetBuddy(&named);
        try {
            TComponentWriter::WriteToString(&referrer);
            QFAIL(qPrintable(keyword));
        } catch (const EWriteError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot write TTestComponent.Buddy: it refers to an object without a usable "
                                                 "name (\"%1\")").arg(keyword));
        }
    }

    // The buffer is never opened, so both writing to it and reading from it must throw.
    QBuffer closed;
    TTestComponent c;
    QVERIFY_THROWS_EXCEPTION(EWriteError, TComponentWriter::Write(closed, &c));
    QVERIFY_THROWS_EXCEPTION(EReadError, TComponentReader::Read(closed, &c));
}

// A test runner that needs no GUI; moc's output is included for the Q_OBJECT classes defined in
// this file.
QTEST_GUILESS_MAIN(tst_ComponentStreaming)
#include "tst_componentstreaming.moc"
