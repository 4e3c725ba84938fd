#include "BatchText.h"

#include <QDir>
#include <QFile>

#include <algorithm>

QByteArray BatchText(qsizetype ABytes)
{
    const QDir docs(QStringLiteral("/usr/share/doc"));
    QStringList packages = docs.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The order of the shell's /usr/share/doc/*/copyright under LC_ALL=C, which
    // bench/tool_bench.sh reads: by the bytes of the whole path.
    std::sort(packages.begin(), packages.end(), [](const QString& a, const QString& b) {
        return (a + u'/').toUtf8() < (b + u'/').toUtf8();
    });
    QByteArray text;
    for (const QString& package : std::as_const(packages)) {
        QFile file(docs.filePath(package + QStringLiteral("/copyright")));
        if (file.open(QIODevice::ReadOnly))
            text += file.readAll();
        if (text.size() >= ABytes)
            break;
    }
    if (text.size() > ABytes)
        text.truncate(text.lastIndexOf('\n', ABytes - 1) + 1);
    return text;
}
