#include "LiveDocument.h"

#include <QFile>

namespace {

bool IsLower(QChar c)
{
    return c >= u'a' && c <= u'z';
}

bool IsLetter(QChar c)
{
    return IsLower(c) || (c >= u'A' && c <= u'Z');
}

// Swaps the first two different neighbouring letters from the second on ("program" ->
// "porgram", "the" -> "teh") of a lower-case word of at least AMinLength letters. Capitalised
// words are left alone: swapping in them too often gives another real word ("GNU" -> "GUN"),
// as it does in short words ("form" -> "from").
bool Misspell(QString& AText, qsizetype AStart, qsizetype ALength, int AMinLength)
{
    if (ALength < qMax(AMinLength, 3))
        return false;
    for (qsizetype i = AStart; i < AStart + ALength; ++i)
        if (!IsLower(AText.at(i)))
            return false;
    for (qsizetype i = AStart + 1; i + 1 < AStart + ALength; ++i) {
        if (AText.at(i) != AText.at(i + 1)) {
            std::swap(AText[i], AText[i + 1]);
            return true;
        }
    }
    return false;
}

}

LiveDocument LiveDocument::Make(qsizetype AChars, int AEvery, int AMinLength)
{
    LiveDocument document;
    QFile file(QStringLiteral("/usr/share/common-licenses/GPL-3"));
    if (!file.open(QIODevice::ReadOnly))
        return document;
    const QString copy = QString::fromUtf8(file.readAll());
    if (copy.isEmpty())
        return document;

    QString& text = document.Text;
    text.reserve(AChars + copy.size());
    while (text.size() < AChars)
        text += copy;
    // Cut at the last line end within the size, so that no line is broken.
    const qsizetype cut = text.lastIndexOf(u'\n', AChars - 1);
    text.truncate(cut > 0 ? cut : AChars);

    // Every AEvery-th word is due; it goes to the next word that can be misspelled, and the count
    // goes on from the due word, so that the share stays one in AEvery.
    bool due = false;
    for (qsizetype i = 0; i < text.size();) {
        if (!IsLetter(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && IsLetter(text.at(end)))
            ++end;
        if (++document.Words % AEvery == 0)
            due = true;
        if (due && Misspell(text, i, end - i, AMinLength)) {
            due = false;
            ++document.Misspelled;
        }
        i = end;
    }
    return document;
}
