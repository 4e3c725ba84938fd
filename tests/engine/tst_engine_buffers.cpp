// The buffers the handle gives Hyphen have spare slots on both sides, because Hyphen writes next
// to them for some patterns. The input checks refuse the patterns known to do so; these tests
// load such patterns unchecked, so that a buffer without its spare slots fails here under the
// address sanitizer. Only patterns that write beside the handle's buffers alone can be used: a
// break digit before a leading dot, which writes before the handle's points, also writes before
// a buffer of Hyphen's own, which only the checks protect.
#include "THyphenHandle.h"

#include <QTest>

#include <string_view>

using QorHunspell::THyphenHandle;

class tst_EngineBuffers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesBesideTheWord_data();
    void writesBesideTheWord();
};

void tst_EngineBuffers::writesBesideTheWord_data()
{
    QTest::addColumn<QByteArray>("patterns");
    QTest::addColumn<QString>("word");

    // A replacement breaking before its first letter at the word's start: an entry one slot
    // before the replacement arrays.
    QTest::newRow("replacement breaking before the word") << QByteArray("ISO8859-1\n.1ab/x=,1,1\n") << QStringLiteral("abc");
    // A replacement breaking after a trailing dot: an entry one slot after them.
    QTest::newRow("replacement breaking after the word") << QByteArray("ISO8859-1\nab.1/x=,1,3\n") << QStringLiteral("xab");
}

void tst_EngineBuffers::writesBesideTheWord()
{
    QFETCH(QByteArray, patterns);
    QFETCH(QString, word);

    const std::unique_ptr<THyphenHandle> handle = THyphenHandle::Load(std::string_view(patterns.constData(), size_t(patterns.size())));
    QVERIFY(handle);
    for (int round = 0; round < 2; ++round) {
        const THyphen* result = handle->Hyphenate(std::u16string_view(reinterpret_cast<const char16_t*>(word.utf16()), size_t(word.size())));
        QCOMPARE(QString::fromUtf16(result->HyphWord), word);
    }
}

QTEST_GUILESS_MAIN(tst_EngineBuffers)
#include "tst_engine_buffers.moc"
