// qorspell-demo --screenshot: the demo starts offscreen, checks its sample texts and writes the
// main window, the settings dialog and the spelling window as pictures; with no dictionaries it
// says so in its window.
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QStringList KPictures = {QStringLiteral("main-window.png"), QStringLiteral("settings.png"),
                               QStringLiteral("spelling.png")};

// The checker's default underline colour (pure red) and the banner's background.
const QColor KUnderline(255, 0, 0);
const QColor KBanner(0xff, 0xf4, 0xce);

int CountPixels(const QImage& AImage, const QColor& AColor)
{
    const QImage image = AImage.convertToFormat(QImage::Format_RGB32);
    const QRgb wanted = AColor.rgb();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] | 0xff000000u) == wanted;
    }
    return count;
}

int CountColors(const QImage& AImage)
{
    const QImage image = AImage.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colors;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            colors.insert(image.pixel(x, y));
    return int(colors.size());
}

// Runs the demo offscreen with --screenshot; returns its three pictures by name, or fails.
QMap<QString, QImage> RunDemo(const QStringList& AExtraArguments)
{
    QTemporaryDir temp;
    if (!temp.isValid())
        qFatal("no temporary folder");
    const QString folder = temp.filePath(QStringLiteral("shots"));
    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Whatever the demo might store would stay in the test's folder.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    demo.setProcessEnvironment(env);
    demo.start(QStringLiteral(QORSPELL_DEMO), QStringList{QStringLiteral("--screenshot"), folder} + AExtraArguments);
    const bool finished = demo.waitForFinished(120000);
    [&] {
        QVERIFY2(finished, "the demo did not exit");
        QVERIFY2(demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0,
                 demo.readAllStandardError().constData());
        QVERIFY(QString::fromLocal8Bit(demo.readAllStandardOutput()).contains(folder));
        QVERIFY2(!QDir(temp.filePath(QStringLiteral("config"))).exists(), "screenshots must not save a configuration");
    }();
    QMap<QString, QImage> images;
    for (const QString& name : KPictures)
        images.insert(name, QImage(QDir(folder).filePath(name)));
    return images;
}

}

class tst_demo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void screenshots_data();
    void screenshots();
    void underlines();

private:
    QTemporaryDir FTemp;
    QMap<QString, QImage> FWithDictionaries;
    QMap<QString, QImage> FWithout;
};

void tst_demo::initTestCase()
{
    QVERIFY(FTemp.isValid());
    const QString empty = FTemp.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(empty));
    FWithDictionaries = RunDemo({});
    QVERIFY(!QTest::currentTestFailed());
    FWithout = RunDemo({QStringLiteral("--dictionaries"), empty});
    QVERIFY(!QTest::currentTestFailed());
}

void tst_demo::screenshots_data()
{
    QTest::addColumn<bool>("withDictionaries");
    QTest::addColumn<QString>("name");
    for (const QString& name : KPictures) {
        QTest::addRow("default dictionaries, %s", qPrintable(name)) << true << name;
        QTest::addRow("empty dictionaries folder, %s", qPrintable(name)) << false << name;
    }
}

void tst_demo::screenshots()
{
    QFETCH(bool, withDictionaries);
    QFETCH(QString, name);
    const QImage image = (withDictionaries ? FWithDictionaries : FWithout).value(name);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() >= 300 && image.height() >= 200);
    // A real rendering: text, frames and buttons, not one flat colour.
    QVERIFY(CountColors(image) >= 16);
    // The window says plainly that the dictionaries are missing, and only then.
    if (name == QLatin1String("main-window.png")) {
        if (withDictionaries)
            QCOMPARE(CountPixels(image, KBanner), 0);
        else
            QVERIFY(CountPixels(image, KBanner) > 1000);
    }
}

// The same window with and without dictionaries: only the underlines of the sample's
// misspellings tell the two apart in the underline colour (the colour button's swatch is in both).
void tst_demo::underlines()
{
    const QString main = QStringLiteral("main-window.png");
    const int with = CountPixels(FWithDictionaries.value(main), KUnderline);
    const int without = CountPixels(FWithout.value(main), KUnderline);
    QVERIFY2(with > without + 100, qPrintable(QStringLiteral("%1 underline pixels with dictionaries, %2 without").arg(with).arg(without)));
}

QTEST_GUILESS_MAIN(tst_demo)
#include "tst_demo.moc"
