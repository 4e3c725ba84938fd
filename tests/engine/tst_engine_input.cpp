// What the engine does with data that is not a dictionary and with missing handles: no handle
// instead of an empty dictionary, and no crash whatever the buffer.
#include "EngineTestSupport.h"

#include <QRandomGenerator>
#include <QTest>

using namespace enginetest;

// Tests that feed the init functions malformed, random or damaged buffers and null handles, and
// check only whether a handle opens and whether calls return.
class tst_EngineInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void spellInit_data();
    void spellInit();
    void hyphenInit_data();
    void hyphenInit();
    void nullHandles();
    void randomBuffersGiveNoHandle();
    void damagedDictionariesDoNotCrash();
};

namespace {

// Valid inputs built once. The damage test copies and changes them; it never changes them in
// place.
const QByteArray validAffix = germanAffix(QStringLiteral("UTF-8"));
const QByteArray validWords = germanWords(QStringLiteral("UTF-8"));
const QByteArray validPatterns = germanPatterns(QStringLiteral("UTF-8"));
// A fixed binary buffer. Its length is given explicitly because it contains NUL bytes, and without
// the length the QByteArray would stop at the first NUL.
const QByteArray pngHeader("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20);

// A buffer as a caller passes it: the data, its size, or a null pointer.
struct Buffer
{
    // Kept inside the struct so that the pointer dataOf returns stays valid for as long as the
    // row's Buffer exists.
    QByteArray bytes;
    // Stored apart from bytes so that a row can pass a size that does not match the data, such as
    // a negative size.
    int size;
    // When true, the data pointer passed is null while size keeps its value, which tests a null
    // pointer paired with a nonzero size.
    bool null = false;
};

Buffer buffer(const QByteArray& bytes)
{
    // The ordinary case: a non-null pointer and the data's real length.
    return {bytes, int(bytes.size())};
}

const void* dataOf(const Buffer& b)
{
    return b.null ? nullptr : b.bytes.constData();
}

} // namespace

// Needed so that Buffer can serve as a QTest column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(Buffer)

void tst_EngineInput::spellInit_data()
{
    QTest::addColumn<Buffer>("affix");
    QTest::addColumn<Buffer>("words");
    QTest::addColumn<bool>("opens");

    const Buffer affix = buffer(validAffix);
    const Buffer words = buffer(validWords);
    QTest::newRow("valid") << affix << words << true;
    // The literal is split after the BOM bytes because "\xBF1" would otherwise be read as a single
    // hex escape that swallows the count digit.
    QTest::newRow("word list with byte order mark and CRLF") << affix << buffer("\xEF\xBB\xBF" "1\r\nHaus\r\n") << true;
    QTest::newRow("count with blanks around it") << affix << buffer(" 2 \nHaus\nMaus\n") << true;
    QTest::newRow("count followed by a comment") << affix << buffer("2 words\nHaus\nMaus\n") << true;
    QTest::newRow("count followed by a tab and more") << affix << buffer("2\t1\nHaus\nMaus\n") << true;
    // The count is not an upper bound: all three words follow a count of 1 and the list still
    // opens.
    QTest::newRow("count smaller than the words") << affix << buffer("1\nHaus\nMaus\nFrau\n") << true;
    QTest::newRow("control byte in a flag") << affix << buffer("1\nHaus/\x06\n") << true;
    // An affix file with no content opens, and the dictionary still spells the words of the shared
    // word list.
    QTest::newRow("affix file without rules") << buffer("") << words << true;
    QTest::newRow("affix file of comments") << buffer("# nothing here\n\n") << words << true;

    QTest::newRow("word list without count") << affix << buffer("Haus\nMaus\n") << false;
    QTest::newRow("word count zero") << affix << buffer("0\n") << false;
    QTest::newRow("negative word count") << affix << buffer("-3\nHaus\n") << false;
    // A count far beyond the data's size is refused.
    QTest::newRow("word count larger than the data") << affix << buffer("99999999\nHaus\n") << false;
    QTest::newRow("count glued to text") << affix << buffer("2words\nHaus\nMaus\n") << false;
    QTest::newRow("binary word list") << affix << buffer(pngHeader) << false;
    // The explicit size of 8 keeps the NUL and the bytes after it in the buffer.
    QTest::newRow("word list with NUL") << affix << buffer(QByteArray("1\nHa\0us\n", 8)) << false;
    QTest::newRow("affix file with NUL") << buffer(QByteArray("SET UTF-8\n\0", 11)) << words << false;
    QTest::newRow("binary affix file") << buffer(pngHeader) << words << false;
    QTest::newRow("XML as affix file") << buffer("<?xml version=\"1.0\"?>\n<a/>\n") << words << false;
    // The word list passed as the affix file and the affix file as the word list must not produce
    // a handle.
    QTest::newRow("buffers swapped") << words << affix << false;

    QTest::newRow("empty word list") << affix << buffer("") << false;
    // The data is valid here, so only the negative size can cause the refusal.
    QTest::newRow("negative word list size") << affix << Buffer{validWords, -1} << false;
    QTest::newRow("negative affix size") << Buffer{validAffix, -5} << words << false;
    QTest::newRow("null word list") << affix << Buffer{validWords, int(validWords.size()), true} << false;
    QTest::newRow("null affix data") << Buffer{validAffix, int(validAffix.size()), true} << words << false;
    // A null pointer with size 0 is treated like an empty affix file and opens. A null pointer
    // with a positive size, as in the row above, is refused.
    QTest::newRow("null affix data of size 0") << Buffer{QByteArray(), 0, true} << words << true;
}

void tst_EngineInput::spellInit()
{
    QFETCH(Buffer, affix);
    QFETCH(Buffer, words);
    QFETCH(bool, opens);

    // Both buffers go through dataOf, so the null rows reach the engine as real null pointers with
    // their stated sizes.
    const SpellPtr handle(HunspellInit(dataOf(affix), affix.size, dataOf(words), words.size, u""));
    QCOMPARE(handle != nullptr, opens);
    if (handle) // a dictionary that accepts its words, not an empty one
        QVERIFY(HunspellSpell(handle.get(), u"Haus") || HunspellSpell(handle.get(), u"Frau"));
}

void tst_EngineInput::hyphenInit_data()
{
    QTest::addColumn<Buffer>("patterns");
    QTest::addColumn<bool>("opens");

    QTest::newRow("valid") << buffer(validPatterns) << true;
    // A file holding only a charset line, with no patterns at all, still opens.
    QTest::newRow("charset only") << buffer("ISO8859-1") << true;
    QTest::newRow("CRLF") << buffer("UTF-8\r\na1n\r\n") << true;
    // The keyword line has no trailing newline, and the file still opens.
    QTest::newRow("NOHYPHEN on the last line") << buffer("UTF-8\nNOHYPHEN -") << true;
    // A region of no letters holds no break: the replacement never applies and is dropped.
    QTest::newRow("negative replacement cut") << buffer("UTF-8\nf1f/ff=f,1,-2\n") << true;

    QTest::newRow("prose") << buffer("Hello world, this is text.\n1ba\n") << false;
    QTest::newRow("unknown charset") << buffer("NO-SUCH-SET\n1ba\n") << false;
    QTest::newRow("UTF-8 spelled another way") << buffer("utf8\n1ba\n") << false;
    QTest::newRow("byte order mark") << buffer("\xEF\xBB\xBFUTF-8\n1ba\n") << false;
    QTest::newRow("multi-byte charset") << buffer("GB18030\n1ba\n") << false;
    QTest::newRow("binary") << buffer(pngHeader) << false;
    QTest::newRow("NUL byte") << buffer(QByteArray("UTF-8\n1b\0a\n", 11)) << false;
    QTest::newRow("empty NOHYPHEN") << buffer("UTF-8\nNOHYPHEN\n") << false;
    QTest::newRow("empty NOHYPHEN entry") << buffer("UTF-8\nNOHYPHEN -,,'\n") << false;
    // A replacement start of 0 is refused.
    QTest::newRow("replacement start 0") << buffer("UTF-8\nf1f/ff=f,0,2\n") << false;
    // Start 2 and cut 5 reach past the two letters of "ff", so the file is refused.
    QTest::newRow("replacement beyond the pattern") << buffer("UTF-8\nf1f/ff=f,2,5\n") << false;
    QTest::newRow("replacement positions not numbers") << buffer("UTF-8\nf1f/ff=f,x,y\n") << false;
    // Without ",start,cut" Hyphen replaces as many letters as the text before "/" has bytes,
    // its digit included: three letters for "ff".
    QTest::newRow("replacement without positions") << buffer("UTF-8\nf1f/ff=f\n") << false;
    QTest::newRow("empty") << buffer("") << false;
    QTest::newRow("negative size") << Buffer{validPatterns, -1} << false;
    QTest::newRow("null data") << Buffer{validPatterns, int(validPatterns.size()), true} << false;
}

void tst_EngineInput::hyphenInit()
{
    QFETCH(Buffer, patterns);
    QFETCH(bool, opens);

    // HyphenInit takes only data and size, with no charset argument. The charset comes from the
    // buffer's first line.
    const HyphenPtr handle(HyphenInit(dataOf(patterns), patterns.size));
    QCOMPARE(handle != nullptr, opens);
    // Any opened handle must at least produce a word record for a real word.
    if (handle)
        QVERIFY(HyphenHyphenate(handle.get(), u"Schiffahrt")->HyphWord);
}

void tst_EngineInput::nullHandles()
{
    // Freeing a null handle reports 0, for both engines.
    QCOMPARE(HunspellFree(nullptr), 0);
    QCOMPARE(HyphenFree(nullptr), 0);
    QCOMPARE(HunspellSpell(nullptr, u"Haus"), 0);
    // The list functions return a list even for a null handle. It is null-terminated, and an empty
    // list is one whose first entry is null.
    for (char16_t** list : {HunspellSuggest(nullptr, u"Haus"), HunspellAnalyze(nullptr, u"Haus"),
                            HunspellStem(nullptr, u"Haus"), HunspellGenerate(nullptr, u"Haus", u"Haus")}) {
        QVERIFY(list);
        QVERIFY(!list[0]);
    }
    // Adding to a null handle reports a nonzero status, the same failure value checked for
    // unrepresentable words in the spelling tests.
    QVERIFY(HunspellAdd(nullptr, u"Haus") != 0);
    QVERIFY(HunspellAddWithAffix(nullptr, u"Haus", u"Haus") != 0);

    // A null handle still yields a full record: an empty word, non-null points and no replacement
    // arrays.
    const THyphen* result = HyphenHyphenate(nullptr, u"Haus");
    QVERIFY(result && result->HyphWord && result->HyphPoints);
    QCOMPARE(fromText(result->HyphWord), QString(""));
    QVERIFY(!result->RepData && !result->PosData && !result->CutData);
}

void tst_EngineInput::randomBuffersGiveNoHandle()
{
    // A fixed seed, so every run tries the same 200 buffers and a failure can be reproduced.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 200; ++round) {
        // Sizes range from 64 to 4159 bytes, because bounded(4096) yields 0 to 4095. Every byte is
        // filled below.
        QByteArray bytes(64 + random.bounded(4096), Qt::Uninitialized);
        for (char& b : bytes)
            b = char(random.bounded(256));
        const int size = int(bytes.size());
        // Three attempts per buffer: random bytes as both spelling files, random bytes as the word
        // list with a valid affix file, and random bytes as patterns. None may open.
        QVERIFY(!SpellPtr(HunspellInit(bytes.constData(), size, bytes.constData(), size, u"")));
        QVERIFY(!SpellPtr(HunspellInit(validAffix.constData(), int(validAffix.size()), bytes.constData(), size, u"")));
        QVERIFY(!HyphenPtr(HyphenInit(bytes.constData(), size)));
    }
}

// Valid dictionaries with bytes changed, cut short or lines duplicated: whatever the engine makes
// of them, it must answer every call.
void tst_EngineInput::damagedDictionariesDoNotCrash()
{
    // Words include non-ASCII letters, a single letter and a run of 200 identical letters, so
    // parsing and break search meet both short and long input.
    const QList<QString> words = {QStringLiteral("Schiffahrt"), QStringLiteral("Müller"), QStringLiteral("Mööve"),
                                  QStringLiteral("Straßen"), QStringLiteral("a"), QString(200, u'f')};
    // Replacement bytes are drawn from this string: digits and the punctuation used in pattern and
    // replacement syntax, letters from the test words, a newline, a space and the letters of
    // NOHYPHEN.
    const QByteArray alphabet("0123456789./,=%-'abfnlß\n NOHYPHEN");
    QRandomGenerator random(7);
    // Takes its argument by value, so each call damages a fresh copy and leaves the valid buffers
    // unchanged. Each call picks one of three kinds of damage.
    auto damaged = [&](QByteArray data) {
        switch (random.bounded(3)) {
        case 0:
            // Overwrites four bytes at random positions. A position can repeat, so fewer than four
            // bytes may change.
            for (int i = 0; i < 4; ++i)
                data[random.bounded(int(data.size()))] = alphabet[random.bounded(int(alphabet.size()))];
            break;
        case 1:
            // Keeps 0 to size-1 bytes, so at least one byte is always cut and the result can be
            // empty.
            data.truncate(random.bounded(int(data.size())));
            break;
        default: {
            // Inserts up to 40 bytes copied from a random spot back into the data. mid returns
            // fewer bytes near the end.
            const int at = random.bounded(int(data.size()));
            data.insert(at, data.mid(random.bounded(int(data.size())), 40));
        }
        }
        return data;
    };

    for (int round = 0; round < 300; ++round) {
        // Extra lines for a second pattern level and a non-standard replacement are appended
        // before the damage, so the damage can also land in those parts of the parser.
        const QByteArray patterns = damaged(validPatterns + "NEXTLEVEL\n1f1\nö1ö/öö=ö,1,2\n");
        // A damaged file may be refused. Only handles that open are exercised, and each must
        // answer every word.
        if (const HyphenPtr handle = openHyphen(patterns)) {
            for (const QString& word : words)
                QVERIFY(HyphenHyphenate(handle.get(), text(word))->HyphWord);
        }
        // The affix file and the word list are damaged independently, each with its own kind of
        // damage.
        if (const SpellPtr handle = openSpell(damaged(validAffix), damaged(validWords))) {
            for (const QString& word : words) {
                // The spelling verdict is ignored. Only that the call returns matters here.
                HunspellSpell(handle.get(), text(word));
                QVERIFY(HunspellSuggest(handle.get(), text(word)));
                QVERIFY(HunspellAnalyze(handle.get(), text(word)));
            }
        }
    }
}

QTEST_GUILESS_MAIN(tst_EngineInput)
#include "tst_engine_input.moc"
