#pragma once

#include "qorspell_export.h"

#include <QByteArrayView>
#include <QChar>
#include <QList>
#include <QString>

// The scripts a spelling dictionary's words are written in, so that words of other scripts are
// not checked against it. Each list is sorted; empty when it cannot be told.

// From a locale tag ("en-US", "sr_Latn", "he"): the scripts of the letters of the language's
// own name in that locale, as Qt's locale data give it. Empty when the tag names no language
// Qt knows.
QORSPELL_AUTOTEST_EXPORT QList<QChar::Script> ScriptsOfLocale(const QString& ATag);

// From a Hunspell word list (AWords, the .dic) and its affix file (AAffix, for its "SET"
// encoding): the scripts that make up a noticeable share of the letters of the words at its
// start. Empty when the encoding is one Qt cannot decode here or the sample holds no letter.
QORSPELL_AUTOTEST_EXPORT QList<QChar::Script> ScriptsOfWordList(QByteArrayView AAffix, QByteArrayView AWords);
