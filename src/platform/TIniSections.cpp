#include "platform/TIniSections.h"

#include "platform/Exception.h"
#include "platform/ReadAtMost.h"
#include "platform/WriteFileAtomically.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

const QByteArray KUtf8Bom("\xEF\xBB\xBF", 3);

bool IsBlank(QChar C)
{
    return C == u' ' || C == u'\t';
}

// Blanks are spaces and tabs only: other characters, such as a no-break space in a file
// name, are part of the text.
QString TrimBlanks(const QString& S)
{
    qsizetype first = 0;
    qsizetype last = S.size();
    while (first < last && IsBlank(S.at(first)))
        ++first;
    while (last > first && IsBlank(S.at(last - 1)))
        --last;
    return S.mid(first, last - first);
}

bool IsHeader(const QString& ATrimmed)
{
    return ATrimmed.size() >= 2 && ATrimmed.startsWith(u'[') && ATrimmed.endsWith(u']');
}

// Splits an entry line at its first "=". A key in double quotes is split after its closing
// quote instead, so that a quoted file name that contains "=" reads back whole.
void SplitEntry(const QString& ALine, QString& AKey, QString& AValue)
{
    qsizetype eq = -1;
    if (ALine.startsWith(u'"')) {
        qsizetype i = 1;
        while (i < ALine.size()) {
            if (ALine.at(i) == u'"') {
                if (i + 1 < ALine.size() && ALine.at(i + 1) == u'"') {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        if (i < ALine.size()) {
            qsizetype j = i + 1;
            while (j < ALine.size() && IsBlank(ALine.at(j)))
                ++j;
            if (j < ALine.size() && ALine.at(j) == u'=')
                eq = j;
        }
    }
    if (eq < 0)
        eq = ALine.indexOf(u'=');
    if (eq < 0) {
        AKey = ALine;
        AValue.clear();
    } else {
        AKey = TrimBlanks(ALine.left(eq));
        AValue = TrimBlanks(ALine.mid(eq + 1));
    }
}

// A line break would split the line; a null character, or text that is no valid UTF-16 (a
// lone surrogate), cannot be written as UTF-8 that reads back as the same text.
bool IsStorableText(const QString& S)
{
    return !S.contains(u'\r') && !S.contains(u'\n') && !S.contains(QChar(0)) && QStringView(S).isValidUtf16();
}

// Whether "key=value" reads back as this key and this value. Writing anything else would
// hand a later reader different data (a trimmed value, a key cut at "=", a comment).
bool EntryRoundTrips(const QString& AKey, const QString& AValue)
{
    if (!IsStorableText(AKey) || !IsStorableText(AValue))
        return false;
    const QString line = AKey + u'=' + AValue;
    if (TrimBlanks(line) != line || line.startsWith(u';') || IsHeader(line))
        return false;
    QString key, value;
    SplitEntry(line, key, value);
    return key == AKey && value == AValue;
}

bool SectionRoundTrips(const QString& ASection)
{
    return IsStorableText(ASection) && TrimBlanks(ASection) == ASection;
}

// One line of a text as bytes and as text. Every reader decodes a line here and nowhere else,
// each line on its own: the text of a line then depends on its bytes alone, so a file that is
// cut into sections, partly kept and partly rewritten reads as the same lines before and after.
// A sequence that is no UTF-8, also one cut off by the end of the line, becomes a replacement
// character; a byte-order mark inside the text is text.
struct TRawLine
{
    qsizetype Start;       // in the text's bytes
    qsizetype ContentSize; // without the line ending
    qsizetype Size;        // with it
    QString Text;
};

struct TRawLines
{
    QByteArray Bytes;
    bool HasBom = false;
    QByteArray LineEnd;    // the first line ending of the text; empty when it has none
    QList<TRawLine> Lines;

    QByteArrayView Content(const TRawLine& ALine) const { return QByteArrayView(Bytes).sliced(ALine.Start, ALine.ContentSize); }
    QByteArrayView WithLineEnd(const TRawLine& ALine) const { return QByteArrayView(Bytes).sliced(ALine.Start, ALine.Size); }
};

// Lines end at CR LF, LF or CR. Those are single bytes that UTF-8 never uses inside a
// character, so the bytes are cut before they are decoded.
TRawLines SplitLines(const QByteArray& ABytes)
{
    TRawLines result;
    result.Bytes = ABytes;
    result.HasBom = ABytes.startsWith(KUtf8Bom);
    qsizetype pos = result.HasBom ? KUtf8Bom.size() : 0;
    // Stateless: no call depends on the one before, so each line decodes on its own.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    while (pos < ABytes.size()) {
        qsizetype end = pos;
        while (end < ABytes.size() && ABytes.at(end) != '\r' && ABytes.at(end) != '\n')
            ++end;
        qsizetype next = end;
        if (next < ABytes.size()) {
            next += (ABytes.at(next) == '\r' && next + 1 < ABytes.size() && ABytes.at(next + 1) == '\n') ? 2 : 1;
            if (result.LineEnd.isEmpty())
                result.LineEnd = ABytes.mid(end, next - end);
        }
        const QByteArrayView content = QByteArrayView(ABytes).sliced(pos, end - pos);
        result.Lines.append(TRawLine{pos, end - pos, next - pos, decoder.decode(content)});
        pos = next;
    }
    return result;
}

// A file cut at its section headers, byte for byte: the lines before the first header, then
// each header with every line up to the next header, line endings included.
struct TRawChunk
{
    QString Name;          // the section named by the header; none for the preamble
    bool IsPreamble = false;
    QByteArray Bytes;
    bool ValidUtf8 = true;
};

struct TRawFile
{
    bool HasBom = false;
    QByteArray LineEnd;
    QStringList Lines;     // as BytesToLines gives them
    QList<TRawChunk> Chunks;
};

// Cuts where SetLines sees headers: at each line that is a header once trimmed.
TRawFile SplitRawFile(const QByteArray& ABytes)
{
    const TRawLines lines = SplitLines(ABytes);
    TRawFile file;
    file.HasBom = lines.HasBom;
    file.LineEnd = lines.LineEnd;
    file.Chunks.append(TRawChunk{{}, true, {}, true});
    for (const TRawLine& line : lines.Lines) {
        file.Lines.append(line.Text);
        const QString trimmed = TrimBlanks(line.Text);
        if (IsHeader(trimmed))
            file.Chunks.append(TRawChunk{TrimBlanks(trimmed.mid(1, trimmed.size() - 2)), false, {}, true});
        TRawChunk& chunk = file.Chunks.last();
        chunk.Bytes += lines.WithLineEnd(line);
        chunk.ValidUtf8 = chunk.ValidUtf8 && lines.Content(line).isValidUtf8();
    }
    return file;
}

bool EndsWithLineBreak(const QByteArray& ABytes)
{
    return ABytes.endsWith('\n') || ABytes.endsWith('\r');
}

// Whether the text from AStart on ends with an empty line (or is empty): then a section
// appended to it is set apart already.
bool EndsWithEmptyLine(const QByteArray& ABytes, qsizetype AStart)
{
    qsizetype end = ABytes.size();
    if (end > AStart && ABytes.at(end - 1) == '\n')
        --end;
    if (end > AStart && ABytes.at(end - 1) == '\r')
        --end;
    return end == AStart || ABytes.at(end - 1) == '\n' || ABytes.at(end - 1) == '\r';
}

QByteArray EncodeLines(const QStringList& ALines, const QByteArray& ALineEnd)
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray bytes;
    for (const QString& line : ALines) {
        bytes += encoder.encode(line);
        bytes += ALineEnd;
    }
    return bytes;
}

} // namespace

TIniSections::TIniSections(TRewrittenPlace APlace)
    : FRewrittenPlace(APlace)
{
}

QStringList TIniSections::BytesToLines(const QByteArray& ABytes)
{
    QStringList lines;
    for (const TRawLine& line : SplitLines(ABytes).Lines)
        lines.append(line.Text);
    return lines;
}

QByteArray TIniSections::LinesToBytes(const QStringList& ALines)
{
    return KUtf8Bom + EncodeLines(ALines, "\r\n");
}

// Section names match without regard to letter case.
QString TIniSections::SectionKey(const QString& AName)
{
    return AName.toCaseFolded();
}

bool TIniSections::CanStoreEntry(const QString& AIdent, const QString& AValue)
{
    return EntryRoundTrips(AIdent, AValue);
}

QString TIniSections::FileSource(const QString& AFileName)
{
    return QStringLiteral("file \"%1\"").arg(AFileName);
}

// Such bytes decoded as UTF-8 give a text of null characters and stray letters without a
// single header: read as an empty store, it would empty a configuration, and written to, it
// would get UTF-8 lines among its UTF-16 ones.
void TIniSections::CheckText(const QByteArray& ABytes, const QString& ASource)
{
    struct TMark { QByteArray Bytes; const char* Encoding; };
    // UTF-32 first: its little-endian mark begins with that of UTF-16.
    static const TMark KMarks[] = {{QByteArray("\xFF\xFE\0\0", 4), "UTF-32"}, {QByteArray("\0\0\xFE\xFF", 4), "UTF-32"},
                                  {QByteArray("\xFF\xFE"), "UTF-16"}, {QByteArray("\xFE\xFF"), "UTF-16"}};
    for (const TMark& mark : KMarks) {
        if (ABytes.startsWith(mark.Bytes))
            throw EIniFileException(QStringLiteral("Cannot read %1: it is %2 text (byte-order mark %3), and INI "
                                                   "text is read as UTF-8")
                                        .arg(ASource, QLatin1String(mark.Encoding),
                                             QString::fromLatin1(mark.Bytes.toHex(' ').toUpper())));
    }
    if (!ABytes.contains('\0'))
        return;
    const TRawLines lines = SplitLines(ABytes);
    for (qsizetype i = 0; i < lines.Lines.size(); ++i)
        if (lines.Content(lines.Lines.at(i)).contains('\0'))
            throw EIniFileException(QStringLiteral("Cannot read %1: line %2 holds a null byte, which no INI text has")
                                        .arg(ASource).arg(i + 1));
}

void TIniSections::CheckUtf8Text(const QByteArray& ABytes, const QString& ASource)
{
    CheckText(ABytes, ASource);
    if (QByteArrayView(ABytes).isValidUtf8())
        return;
    const TRawLines lines = SplitLines(ABytes);
    for (qsizetype i = 0; i < lines.Lines.size(); ++i)
        if (!lines.Content(lines.Lines.at(i)).isValidUtf8())
            throw EIniFileException(QStringLiteral("Cannot read %1: line %2 is not UTF-8 text").arg(ASource).arg(i + 1));
}

QByteArray TIniSections::ReadText(QIODevice& ADevice, const QString& ASource)
{
    QByteArray bytes = ReadAtMost(ADevice, KMaxTextSize);
    if (bytes.size() > KMaxTextSize)
        throw EIniFileException(QStringLiteral("Cannot read %1: it is larger than %2 KiB, more than an INI text may be")
                                    .arg(ASource).arg(KMaxTextSize / 1024));
    return bytes;
}

bool TIniSections::ReadFileBytes(const QString& AFileName, QByteArray& ABytes)
{
    ABytes.clear();
    if (!QFileInfo::exists(AFileName))
        return false;
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\": %2").arg(AFileName, file.errorString()));
    ABytes = ReadText(file, FileSource(AFileName));
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot read file \"%1\": %2").arg(AFileName, file.errorString()));
    CheckText(ABytes, FileSource(AFileName));
    return true;
}

// Without the fallback a file that the user may write could not be saved at all while its folder
// is not writable, although overwriting it would work; atomic replacement is kept for every folder
// that allows it.
void TIniSections::WriteFileBytes(const QString& AFileName, const QByteArray& ABytes)
{
    if (const QString error = WriteFileAtomically(AFileName, ABytes); !error.isEmpty())
        throw EIniFileException(error);
}

void TIniSections::SetLines(const QStringList& ALines)
{
    Clear();
    int current = -1;
    for (const QString& raw : ALines) {
        const QString line = TrimBlanks(raw);
        if (line.isEmpty())
            continue;
        if (IsHeader(line)) {
            const QString name = TrimBlanks(line.mid(1, line.size() - 2));
            // A repeated header continues the section it names, so none of its entries is lost.
            current = IndexOfSection(name);
            if (current < 0)
                current = AddSection(name, true);
            continue;
        }
        if (current < 0) {
            FPreamble.append(line);
            continue;
        }
        TSection& section = FSections[current];
        if (line.startsWith(u';')) {
            section.Lines.append(TLine{{}, {}, line, true});
            continue;
        }
        QString key, value;
        SplitEntry(line, key, value);
        // A repeated key takes the later value, as if the lines had been written one by one.
        AddEntry(section, key, value, line);
    }
}

// The line of an entry that exists already gets the new value and is written anew.
void TIniSections::AddEntry(TSection& ASection, const QString& AKey, const QString& AValue, const QString& AText)
{
    const auto it = ASection.Keys.constFind(AKey);
    if (it != ASection.Keys.cend()) {
        TLine& line = ASection.Lines[*it];
        line.Value = AValue;
        line.Text.clear();
        return;
    }
    ASection.Keys.insert(AKey, ASection.Lines.size());
    ASection.Lines.append(TLine{AKey, AValue, AText, false});
}

void TIniSections::IndexKeys(TSection& ASection)
{
    ASection.Keys.clear();
    for (qsizetype i = 0; i < ASection.Lines.size(); ++i)
        if (!ASection.Lines.at(i).IsComment)
            ASection.Keys.insert(ASection.Lines.at(i).Key, i);
}

void TIniSections::AppendSection(const TSection& ASection, QStringList& ALines)
{
    ALines.append(u'[' + ASection.Name + u']');
    for (const TLine& line : ASection.Lines)
        ALines.append(!line.Text.isEmpty() ? line.Text : line.Key + u'=' + line.Value);
    ALines.append(QString());
}

// Comments do not count: a section that was erased and written again with the entries it had
// holds the same data, and its lines in the file can stay as they are.
bool TIniSections::SameEntries(const TSection& A, const TSection& B)
{
    QList<const TLine*> a, b;
    for (const TLine& line : A.Lines)
        if (!line.IsComment)
            a.append(&line);
    for (const TLine& line : B.Lines)
        if (!line.IsComment)
            b.append(&line);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const TLine* x, const TLine* y) {
        return x->Key == y->Key && x->Value == y->Value;
    });
}

QStringList TIniSections::Lines() const
{
    QStringList result;
    if (!FPreamble.isEmpty()) {
        result += FPreamble;
        result.append(QString());
    }
    for (const TSection& section : FSections)
        if (!section.Erased)
            AppendSection(section, result);
    return result;
}

QByteArray TIniSections::RewriteFileBytes(const QByteArray& AFileBytes) const
{
    // An empty file has no form of its own to keep.
    if (AFileBytes.isEmpty())
        return LinesToBytes(Lines());

    // The sections as the file's own lines give them, cut the same way as the chunks below.
    const TRawFile file = SplitRawFile(AFileBytes);
    TIniSections before;
    before.SetLines(file.Lines);
    const QByteArray lineEnd = file.LineEnd.isEmpty() ? QByteArray("\r\n") : file.LineEnd;
    const auto sectionOf = [&](const TRawChunk& AChunk) {
        const int index = before.IndexOfSection(AChunk.Name);
        if (index < 0)
            throw EIniFileException(QStringLiteral("Cannot rewrite section \"%1\": its header was not read as one")
                                        .arg(AChunk.Name));
        return index;
    };

    // Repeated headers were merged into one section of `before`.
    QList<bool> valid(before.FSections.size(), true);
    for (const TRawChunk& chunk : file.Chunks)
        if (!chunk.IsPreamble)
            valid[sectionOf(chunk)] &= chunk.ValidUtf8;

    QByteArray result = file.HasBom ? KUtf8Bom : QByteArray();
    const qsizetype textStart = result.size();
    QSet<int> written;
    for (const TRawChunk& chunk : file.Chunks) {
        if (chunk.IsPreamble) {
            result += chunk.Bytes;
            continue;
        }
        const int old = sectionOf(chunk);
        const int now = IndexOfSection(chunk.Name);
        if (now >= 0 && SameEntries(before.FSections.at(old), FSections.at(now))) {
            result += chunk.Bytes;
            continue;
        }
        if (now < 0 || written.contains(old))
            continue;
        written.insert(old);
        const TSection& section = FSections.at(now);
        if (section.FromText && !valid.at(old))
            throw EIniFileException(QStringLiteral("Cannot rewrite section \"%1\": its lines in the file are not "
                                                   "UTF-8, and writing them back would change them")
                                        .arg(section.Name));
        QStringList lines;
        AppendSection(section, lines);
        result += EncodeLines(lines, lineEnd);
    }

    for (const TSection& section : FSections) {
        if (section.Erased || before.IndexOfSection(section.Name) >= 0)
            continue;
        if (result.size() > textStart && !EndsWithLineBreak(result))
            result += lineEnd;
        if (!EndsWithEmptyLine(result, textStart))
            result += lineEnd;
        QStringList lines;
        AppendSection(section, lines);
        result += EncodeLines(lines, lineEnd);
    }
    return result;
}

void TIniSections::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
    FPreamble.clear();
}

bool TIniSections::IsEmpty() const
{
    return FPreamble.isEmpty()
        && std::all_of(FSections.cbegin(), FSections.cend(), [](const TSection& S) { return S.Erased; });
}

int TIniSections::IndexOfSection(const QString& ASection) const
{
    const int index = FSectionIndex.value(SectionKey(ASection), -1);
    return index >= 0 && !FSections.at(index).Erased ? index : -1;
}

int TIniSections::IndexOfErased(const QString& ASection) const
{
    const int index = FSectionIndex.value(SectionKey(ASection), -1);
    return index >= 0 && FSections.at(index).Erased ? index : -1;
}

int TIniSections::AddSection(const QString& AName, bool AFromText)
{
    FSections.append(TSection{AName, {}, AFromText, false, {}});
    const int index = int(FSections.size()) - 1;
    FSectionIndex.insert(SectionKey(AName), index);
    return index;
}

void TIniSections::IndexSections()
{
    FSectionIndex.clear();
    for (int i = 0; i < FSections.size(); ++i)
        FSectionIndex.insert(SectionKey(FSections.at(i).Name), i);
}

const TIniSections::TLine* TIniSections::FindEntry(const QString& ASection, const QString& AIdent) const
{
    const int index = IndexOfSection(ASection);
    if (index < 0)
        return nullptr;
    const TSection& section = FSections.at(index);
    const auto it = section.Keys.constFind(AIdent);
    return it != section.Keys.cend() ? &section.Lines.at(*it) : nullptr;
}

bool TIniSections::SectionExists(const QString& ASection) const
{
    return IndexOfSection(ASection) >= 0;
}

bool TIniSections::ValueExists(const QString& ASection, const QString& AIdent) const
{
    return FindEntry(ASection, AIdent) != nullptr;
}

bool TIniSections::ReadString(const QString& ASection, const QString& AIdent, QString& AValue) const
{
    const TLine* entry = FindEntry(ASection, AIdent);
    if (!entry)
        return false;
    AValue = entry->Value;
    return true;
}

void TIniSections::ReadSection(const QString& ASection, QStringList& AStrings) const
{
    AStrings.clear();
    const int index = IndexOfSection(ASection);
    if (index < 0)
        return;
    for (const TLine& line : FSections.at(index).Lines)
        if (!line.IsComment)
            AStrings.append(line.Key);
}

void TIniSections::ReadSections(QStringList& AStrings) const
{
    AStrings.clear();
    for (const TSection& section : FSections)
        if (!section.Erased)
            AStrings.append(section.Name);
}

void TIniSections::WriteString(const QString& ASection, const QString& AIdent, const QString& AValue)
{
    if (!SectionRoundTrips(ASection))
        throw EIniFileException(QStringLiteral("Cannot write section \"%1\": an INI header line cannot hold "
                                               "line breaks or leading or trailing blanks")
                                    .arg(ASection));
    if (!EntryRoundTrips(AIdent, AValue))
        throw EIniFileException(QStringLiteral("Cannot write key \"%1\" with value \"%2\" to section \"%3\": "
                                               "an INI line cannot hold it unchanged")
                                    .arg(AIdent, AValue, ASection));
    int index = IndexOfSection(ASection);
    if (index < 0) {
        index = IndexOfErased(ASection);
        if (index >= 0)
            FSections[index] = TSection{ASection, {}, false, false, {}};
    }
    if (index < 0)
        index = AddSection(ASection, false);
    AddEntry(FSections[index], AIdent, AValue, QString());
}

void TIniSections::EraseSection(const QString& ASection)
{
    const int index = IndexOfSection(ASection);
    if (index < 0)
        return;
    if (FRewrittenPlace == TRewrittenPlace::End) {
        FSections.removeAt(index);
        IndexSections();
    } else {
        FSections[index] = TSection{FSections.at(index).Name, {}, false, true, {}};
    }
}

void TIniSections::DeleteKey(const QString& ASection, const QString& AIdent)
{
    const int index = IndexOfSection(ASection);
    if (index < 0)
        return;
    TSection& section = FSections[index];
    if (!section.Keys.contains(AIdent))
        return;
    section.Lines.removeIf([&](const TLine& l) { return !l.IsComment && l.Key == AIdent; });
    IndexKeys(section);
}
