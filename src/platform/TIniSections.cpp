#include "platform/TIniSections.h"

#include "platform/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);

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

bool HasLineBreak(const QString& S)
{
    return S.contains(u'\r') || S.contains(u'\n');
}

// Whether "key=value" reads back as this key and this value. Writing anything else would
// hand a later reader different data (a trimmed value, a key cut at "=", a comment).
bool EntryRoundTrips(const QString& AKey, const QString& AValue)
{
    if (HasLineBreak(AKey) || HasLineBreak(AValue))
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
    return !HasLineBreak(ASection) && TrimBlanks(ASection) == ASection;
}

} // namespace

QStringList TIniSections::BytesToLines(const QByteArray& ABytes)
{
    const QByteArray body = ABytes.startsWith(Utf8Bom) ? ABytes.mid(Utf8Bom.size()) : ABytes;
    // The mark was taken off above; a second one is text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(body);

    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QByteArray TIniSections::LinesToBytes(const QStringList& ALines)
{
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray bytes = Utf8Bom;
    for (const QString& line : ALines) {
        bytes += encoder.encode(line);
        bytes += "\r\n";
    }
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
    ABytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot read file \"%1\": %2").arg(AFileName, file.errorString()));
    return true;
}

void TIniSections::WriteFileBytes(const QString& AFileName, const QByteArray& ABytes)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\": %2").arg(AFileName, file.errorString()));
    if (file.write(ABytes) != ABytes.size() || !file.commit())
        throw EIniFileException(QStringLiteral("Cannot write file \"%1\": %2").arg(AFileName, file.errorString()));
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
            if (current < 0) {
                FSections.append(TSection{name, {}});
                current = int(FSections.size()) - 1;
            }
            continue;
        }
        if (current < 0) {
            FPreamble.append(line);
            continue;
        }
        QList<TLine>& lines = FSections[current].Lines;
        if (line.startsWith(u';')) {
            lines.append(TLine{{}, {}, line, true});
            continue;
        }
        TLine entry{{}, {}, line, false};
        SplitEntry(line, entry.Key, entry.Value);
        // A repeated key takes the later value, as if the lines had been written one by one.
        auto it = std::find_if(lines.begin(), lines.end(), [&](const TLine& l) {
            return !l.IsComment && l.Key == entry.Key;
        });
        if (it != lines.end()) {
            it->Value = entry.Value;
            it->Text.clear();
        } else {
            lines.append(entry);
        }
    }
}

QStringList TIniSections::Lines() const
{
    QStringList result;
    if (!FPreamble.isEmpty()) {
        result += FPreamble;
        result.append(QString());
    }
    for (const TSection& section : FSections) {
        result.append(u'[' + section.Name + u']');
        for (const TLine& line : section.Lines)
            result.append(!line.Text.isEmpty() ? line.Text : line.Key + u'=' + line.Value);
        result.append(QString());
    }
    return result;
}

void TIniSections::Clear()
{
    FSections.clear();
    FPreamble.clear();
}

int TIniSections::IndexOfSection(const QString& ASection) const
{
    for (int i = 0; i < FSections.size(); ++i)
        if (FSections.at(i).Name.compare(ASection, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TIniSections::TLine* TIniSections::FindEntry(const QString& ASection, const QString& AIdent) const
{
    const int index = IndexOfSection(ASection);
    if (index < 0)
        return nullptr;
    for (const TLine& line : FSections.at(index).Lines)
        if (!line.IsComment && line.Key == AIdent)
            return &line;
    return nullptr;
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
        FSections.append(TSection{ASection, {}});
        index = int(FSections.size()) - 1;
    }
    QList<TLine>& lines = FSections[index].Lines;
    for (TLine& line : lines) {
        if (!line.IsComment && line.Key == AIdent) {
            line.Value = AValue;
            line.Text.clear();
            return;
        }
    }
    lines.append(TLine{AIdent, AValue, {}, false});
}

void TIniSections::EraseSection(const QString& ASection)
{
    const int index = IndexOfSection(ASection);
    if (index >= 0)
        FSections.removeAt(index);
}

void TIniSections::DeleteKey(const QString& ASection, const QString& AIdent)
{
    const int index = IndexOfSection(ASection);
    if (index < 0)
        return;
    QList<TLine>& lines = FSections[index].Lines;
    lines.removeIf([&](const TLine& l) { return !l.IsComment && l.Key == AIdent; });
}
