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

}

class tst_demo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void screenshots_data();
    void screenshots();
};

void tst_demo::screenshots_data()
{
    QTest::addColumn<bool>("withDictionaries");
    QTest::newRow("default dictionaries") << true;
    QTest::newRow("empty dictionaries folder") << false;
}

void tst_demo::screenshots()
{
    QFETCH(bool, withDictionaries);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString folder = temp.filePath(QStringLiteral("shots"));
    QStringList arguments{QStringLiteral("--screenshot"), folder};
    if (!withDictionaries) {
        QVERIFY(QDir(temp.path()).mkdir(QStringLiteral("empty")));
        arguments << QStringLiteral("--dictionaries") << temp.filePath(QStringLiteral("empty"));
    }

    QProcess demo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Whatever the demo might store stays in the test's folder.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
    demo.setProcessEnvironment(env);
    demo.start(QStringLiteral(QORSPELL_DEMO), arguments);
    QVERIFY2(demo.waitForFinished(120000), "the demo did not exit");
    QVERIFY2(demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0,
             demo.readAllStandardError().constData());
    QVERIFY(QString::fromLocal8Bit(demo.readAllStandardOutput()).contains(folder));
    QVERIFY2(!QDir(temp.filePath(QStringLiteral("config"))).exists(), "screenshots must not save a configuration");

    QMap<QString, QImage> images;
    for (const QString& name : KPictures) {
        const QImage image(QDir(folder).filePath(name));
        QVERIFY2(!image.isNull(), qPrintable(name));
        QVERIFY2(image.width() >= 300 && image.height() >= 200, qPrintable(name));
        // A real rendering: text, frames and buttons, not one flat colour.
        QVERIFY2(CountColors(image) >= 16, qPrintable(name));
        images.insert(name, image);
    }

    const QImage& main = images.value(QStringLiteral("main-window.png"));
    if (withDictionaries) {
        QVERIFY2(CountPixels(main, KUnderline) > 50, "the sample's misspellings are underlined");
        QCOMPARE(CountPixels(main, KBanner), 0);
    } else {
        QVERIFY2(CountPixels(main, KBanner) > 1000, "the window says that dictionaries are missing");
        QCOMPARE(CountPixels(main, KUnderline), 0);
    }
}

QTEST_GUILESS_MAIN(tst_demo)
#include "tst_demo.moc"
