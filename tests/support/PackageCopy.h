#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtTest>

// The target of a test that includes this defines where the built package library is and the
// file name it is loaded by.
#if !defined(PACKAGE_LIBRARY) || !defined(PACKAGE_SONAME)
#error "PackageCopy.h needs PACKAGE_LIBRARY and PACKAGE_SONAME defined by the test target"
#endif

// Tests of start-up as a process: they lay out copies of the package library and of engines in
// a temporary folder, run a probe program there with an environment of their choosing, and read
// the "key=value" lines it prints.
namespace PackageCopy {

// The file name the binding loads the engine by.
inline const QString KEngineName = QStringLiteral("libqorhunspell.so");

// Copies the package library into AFolder, created if need be.
inline void PlaceLibrary(const QString& AFolder)
{
    QVERIFY(QDir().mkpath(AFolder));
    QVERIFY(QFile::copy(QStringLiteral(PACKAGE_LIBRARY), AFolder + QStringLiteral("/" PACKAGE_SONAME)));
}

// Copies the engine AEngine into AFolder, created if need be; nothing when AEngine is empty.
inline void PlaceEngine(const QString& AEngine, const QString& AFolder)
{
    if (AEngine.isEmpty())
        return;
    QVERIFY(QDir().mkpath(AFolder));
    QVERIFY(QFile::copy(AEngine, AFolder + QLatin1Char('/') + KEngineName));
}

struct ProbeRun
{
    int exitCode = -1; // -1 when the probe crashed or did not finish
    QString out;
    QString err;

    // The value of the output line "AKey=value"; empty when there is none.
    QString Value(const QString& AKey) const
    {
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.startsWith(AKey + QLatin1Char('=')))
                return line.mid(AKey.size() + 1);
        return QString();
    }
};

// Runs AProgram with AArguments in this process's environment changed by AChanges: each
// variable is set to its value, or removed when the value is a null string.
inline ProbeRun RunProbe(const QString& AProgram, const QStringList& AArguments, const QMap<QString, QString>& AChanges)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = AChanges.cbegin(); it != AChanges.cend(); ++it) {
        if (it.value().isNull())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(AProgram, AArguments);
    const bool finished = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit;
    return {finished ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace PackageCopy
