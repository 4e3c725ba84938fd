/*
 * Exercises TOxtXmlDocument through QtTest's data-driven pattern: each *_data slot builds a table
 * of rows, and the slot of the same name runs once per row. Accepted inputs are checked by the
 * root element's tag name and text. Refused inputs are checked by the EDOMParseError message,
 * which must begin with the source name given to the constructor and contain a cause phrase, and
 * by the document staying empty afterwards. Further slots confirm that external entities and DTDs
 * are never read into the tree and that errors report the line.
 */
#include "OxtReader/TOxtXmlDocument.h"
#include "platform/Exception.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Builds ADepth opening tags followed by as many closing ones, e.g. Nested(2) gives
// "<a><a></a></a>", a well-formed document exactly ADepth levels deep.
QByteArray Nested(int ADepth)
{
    return QByteArray("<a>").repeated(ADepth) + QByteArray("</a>").repeated(ADepth);
}

// Entities that double ten times per level: "lol9" alone would expand to 3 * 10^9 characters.
QByteArray LaughsDtd()
{
    QByteArray dtd = "<!DOCTYPE r [<!ENTITY lol0 \"lol\">";
    // Each lolN holds ten references to lolN-1, so lolN expands to 3 * 10^N characters: lol1 is 30
    // characters.
    for (int level = 1; level <= 9; ++level) {
        dtd += "<!ENTITY lol" + QByteArray::number(level) + " \"";
        dtd += ("&lol" + QByteArray::number(level - 1) + ";").repeated(10);
        dtd += "\">";
    }
    return dtd + "]>";
}

// Each reference stays under the per-reference cap; together they would expand to gigabytes.
QByteArray QuadraticBlowup(bool AInAttribute)
{
    // One 4000-character entity referenced 100000 times gives 400,000,000 characters, though no
    // single reference is large and nesting is only one level deep.
    const QByteArray dtd = "<!DOCTYPE r [<!ENTITY a \"" + QByteArray(4000, 'a') + "\">]>";
    const QByteArray references = QByteArray("&a;").repeated(100000);
    return AInAttribute ? dtd + "<r v=\"" + references + "\"/>" : dtd + "<r>" + references + "</r>";
}

QByteArray Encoded(const QString& AText, QStringConverter::Encoding AEncoding)
{
    // WriteBom prepends the byte order mark, which tells the loader the byte order, since both
    // UTF-16 rows declare only "UTF-16".
    QStringEncoder encoder(AEncoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(AText);
}

} // namespace

// Each private slot runs as a test; a slot named X_data supplies the rows for slot X.
class tst_OxtXmlDocument : public QObject
{
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void refuses_data();
    void refuses();
    void externalReferencesAreNeverFetched_data();
    void externalReferencesAreNeverFetched();
    void errorNamesSourceAndLine();
};

void tst_OxtXmlDocument::loads_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("rootName");
    QTest::addColumn<QString>("text");

    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?><größe>Wörter €</größe>");
    QTest::newRow("UTF-8 without declaration") << QByteArray("<r>plain</r>") << "r" << "plain";
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF<r>b\xC3\xB6m</r>") << "r" << "böm";
    QTest::newRow("UTF-16LE with BOM") << Encoded(declared.arg("UTF-16"), QStringConverter::Utf16LE) << "größe"
                                       << "Wörter €";
    QTest::newRow("UTF-16BE with BOM") << Encoded(declared.arg("UTF-16"), QStringConverter::Utf16BE) << "größe"
                                       << "Wörter €";
    // The literal is split because a hex escape swallows every following hex digit, and "e" is
    // one, so "\xDFe" would not be two characters.
    QTest::newRow("Latin-1 by declaration")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Gr\xF6\xDF" "e</r>") << "r" << "Größe";
    QTest::newRow("document type with public identifier")
        << QByteArray("<!DOCTYPE manifest:manifest PUBLIC \"-//Example//DTD Manifest 1.0//EN\" \"Manifest.dtd\">"
                      "<manifest:manifest>m</manifest:manifest>")
        << "manifest:manifest" << "m";
    // The entity must be replaced by its text, not left as a reference, for text() to read "hello
    // world".
    QTest::newRow("internal entity") << QByteArray("<!DOCTYPE r [<!ENTITY who \"world\">]><r>hello &who;</r>") << "r"
                                     << "hello world";
    // The oor prefix is never bound to a namespace, yet the document must load and tagName keeps
    // the prefix as written.
    QTest::newRow("undeclared prefixes") << QByteArray("<oor:data oor:name=\"x\"><oor:v>t</oor:v></oor:data>")
                                         << "oor:data" << "t";
    // Exactly KMaxDepth levels load, while the refused row one level deeper pins the boundary; the
    // elements hold no text, so text() is empty.
    QTest::newRow("deepest nesting accepted") << Nested(TOxtXmlDocument::KMaxDepth) << "a" << "";
    // Only lol1 is used, 30 characters, so the limit must act on expansions that happen, not on
    // what declared entities could reach.
    QTest::newRow("laughs declared but not used") << LaughsDtd() + "<r>&lol1;</r>" << "r" << QString("lol").repeated(10);
}

void tst_OxtXmlDocument::loads()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, rootName);
    QFETCH(QString, text);

    TOxtXmlDocument document;
    // Nothing catches a throw here, so any parse error fails the row.
    document.LoadData(data);
    QCOMPARE(document.DocumentElement().tagName(), rootName);
    QCOMPARE(document.DocumentElement().text(), text);
}

void tst_OxtXmlDocument::refuses_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("message");

    QTest::newRow("empty") << QByteArray() << "Premature end of document";
    // An empty expected message matches any text, so this row and the self-referencing one only
    // check the source prefix.
    QTest::newRow("binary") << QByteArrayLiteral("\x00\x01\x02\xFF\xFE\x80 binary") << "";
    QTest::newRow("mismatched tags") << QByteArray("<r>\n<a></b></r>") << "line 2";
    // Both depth rows expect the text 256, so these strings have to follow any change to
    // KMaxDepth.
    QTest::newRow("one level too deep") << Nested(TOxtXmlDocument::KMaxDepth + 1) << "nested deeper than 256 levels";
    QTest::newRow("very deep") << Nested(100000) << "nested deeper than 256 levels";
    // 200000 opening tags with no end: the depth limit must stop parsing before the
    // end-of-document error is reached.
    QTest::newRow("very deep and unclosed") << QByteArray("<a>").repeated(200000) << "nested deeper than 256 levels";
    QTest::newRow("billion laughs in text") << LaughsDtd() + "<r>&lol9;</r>" << "entity expansion limit";
    QTest::newRow("billion laughs in attribute") << LaughsDtd() + "<r v=\"&lol9;\"/>" << "entity expansion limit";
    // e3 expands to 1000 copies of the <x> element, so refusal must also happen when the expansion
    // yields markup rather than plain text.
    QTest::newRow("billion laughs with markup")
        << QByteArray("<!DOCTYPE r [<!ENTITY e0 \"<x>lol</x>\">"
                      "<!ENTITY e1 \"&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;&e0;\">"
                      "<!ENTITY e2 \"&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;&e1;\">"
                      "<!ENTITY e3 \"&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;&e2;\">]><r>&e3;</r>")
        << "entity expansion limit";
    QTest::newRow("many references to a large entity") << QuadraticBlowup(false) << "too many references";
    QTest::newRow("many references in an attribute") << QuadraticBlowup(true) << "too many references";
    QTest::newRow("self-referencing entity") << QByteArray("<!DOCTYPE r [<!ENTITY a \"x&a;\">]><r>&a;</r>") << "";
    QTest::newRow("undeclared entity") << QByteArray("<r>&nothing;</r>") << "not declared";
    // Compresses well, so a package can carry it cheaply.
    QTest::newRow("larger than the document limit")
        << QByteArray("<r>") + QByteArray(TOxtXmlDocument::KMaxDocumentSize, ' ') + QByteArray("</r>")
        << "larger than 1048576 bytes";
    // 5000 <a/> elements each receive the 100000-character default for b, 500,000,000 characters
    // in total from a small input.
    QTest::newRow("attribute default repeated in every element")
        << "<!DOCTYPE r [<!ATTLIST a b CDATA \"" + QByteArray(100000, 'x') + "\">]><r>" + QByteArray("<a/>").repeated(5000) + "</r>"
        << "characters of text and attribute values";
    // 40000 elements with two attributes each give 120000 nodes, past the 100000 limit, without
    // any text.
    QTest::newRow("dense empty elements") << "<r>" + QByteArray("<a b='' c=''/>").repeated(40000) + "</r>"
                                          << "more than 100000 elements and attributes";
}

void tst_OxtXmlDocument::refuses()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, message);

    // The name passed here is what every message must start with.
    TOxtXmlDocument document(QStringLiteral("test.xml"));
    try {
        document.LoadData(data);
        QFAIL("loaded");
    } catch (const EDOMParseError& e) {
        QVERIFY2(e.Message().startsWith(QStringLiteral("XML document \"test.xml\"")), qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(message), qPrintable(e.Message()));
    }
    // A failed load must leave no partial tree behind.
    QVERIFY(document.DocumentElement().isNull());
}

void tst_OxtXmlDocument::externalReferencesAreNeverFetched_data()
{
    QTest::addColumn<QString>("doctype"); // {secret}: URL of a file holding a secret, {dtd}: of a DTD declaring one
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("loads"); // else refused, which is as safe

    // This row loads, but the entity's expansion must not carry the file's content.
    QTest::newRow("external general entity")
        << QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"{secret}\">]>") << QStringLiteral("<r>&e;</r>") << true;
    // Not allowed by XML at all.
    QTest::newRow("external entity in attribute")
        << QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"{secret}\">]>") << QStringLiteral("<r v=\"&e;\">x</r>")
        << false;
    QTest::newRow("external parameter entity")
        << QStringLiteral("<!DOCTYPE r [<!ENTITY % p SYSTEM \"{dtd}\"> %p;]>") << QStringLiteral("<r>&secret;</r>")
        << true;
    QTest::newRow("external DTD") << QStringLiteral("<!DOCTYPE r SYSTEM \"{dtd}\">") << QStringLiteral("<r>&secret;</r>")
                                  << true;
    // Points at a fixed system path instead of the temporary file; the check for "root:" covers
    // its content.
    QTest::newRow("system file") << QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>")
                                 << QStringLiteral("<r>&e;</r>") << true;
}

void tst_OxtXmlDocument::externalReferencesAreNeverFetched()
{
    QFETCH(QString, doctype);
    QFETCH(QString, body);
    QFETCH(bool, loads);

    // Real files give the external references targets, so any loader that read them would put the
    // marker LEAKED into the tree; the directory is removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString secretPath = dir.filePath(QStringLiteral("secret.txt"));
    const QString dtdPath = dir.filePath(QStringLiteral("secret.dtd"));
    QFile secret(secretPath);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("LEAKED root:x:0:0");
    secret.close();
    QFile dtd(dtdPath);
    QVERIFY(dtd.open(QIODevice::WriteOnly));
    dtd.write("<!ENTITY secret \"LEAKED\">");
    dtd.close();

    // Placeholders become file URLs of the temporary files, and the body follows the document type
    // declaration.
    const QString xml = QString(doctype)
                            .replace(QStringLiteral("{secret}"), QUrl::fromLocalFile(secretPath).toString())
                            .replace(QStringLiteral("{dtd}"), QUrl::fromLocalFile(dtdPath).toString())
                        + body;
    TOxtXmlDocument document;
    // Rows marked as refused only need the exception; there is no tree to inspect.
    if (!loads) {
        QVERIFY_THROWS_EXCEPTION(EDOMParseError, document.LoadData(xml.toUtf8()));
        return;
    }
    document.LoadData(xml.toUtf8());
    const QDomElement root = document.DocumentElement();
    // text() gathers all descendant text, so any expanded file content would show here, while the
    // attribute check covers rows that reference through v.
    QVERIFY(!root.text().contains(QStringLiteral("LEAKED")));
    QVERIFY(!root.text().contains(QStringLiteral("root:")));
    QVERIFY(!root.attribute(QStringLiteral("v")).contains(QStringLiteral("LEAKED")));
}

void tst_OxtXmlDocument::errorNamesSourceAndLine()
{
    TOxtXmlDocument document(QStringLiteral("META-INF/manifest.xml"));
    try {
        document.LoadData("<?xml version=\"1.0\"?>\n<manifest>\n  <entry>\n</manifest>");
        QFAIL("loaded");
    } catch (const EDOMParseError& e) {
        QVERIFY2(e.Message().startsWith(QStringLiteral("XML document \"META-INF/manifest.xml\", line 4, column ")),
                 qPrintable(e.Message()));
        QVERIFY2(e.Message().contains(QStringLiteral("tag mismatch")), qPrintable(e.Message()));
    }
}

// Runs the slots without a GUI application object; the moc include supplies the meta-object code
// for the class declared in this file.
QTEST_GUILESS_MAIN(tst_OxtXmlDocument)
#include "tst_OxtXmlDocument.moc"
