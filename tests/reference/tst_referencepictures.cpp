#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Every picture is drawn at this clock time, so that only a change of the look changes it.
constexpr char kMoment[] = "2026-12-15 09:05:00";

QString referencePath(const QString &name)
{
    return QDir(VESKCLOCK_REFERENCE_FOLDER).filePath(name + ".png");
}

// What tells the drawn picture from its reference, or nothing when they are the same: the sizes,
// or how many pixels differ, the rectangle around them and the first of them.
QString mismatchOf(const QImage &expected, const QImage &drawn)
{
    if (drawn.size() != expected.size())
        return QString("%1 x %2 pixels, its reference %3 x %4")
            .arg(drawn.width())
            .arg(drawn.height())
            .arg(expected.width())
            .arg(expected.height());
    int pixels = 0;
    QRect around;
    QPoint first;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) == drawn.pixel(x, y))
                continue;
            if (pixels++ == 0)
                first = {x, y};
            around |= QRect(x, y, 1, 1);
        }
    }
    if (pixels == 0)
        return {};
    const auto colour = [](QRgb pixel) { return QColor::fromRgba(pixel).name(QColor::HexArgb); };
    return QString(
               "%1 pixels differ within (%2, %3)-(%4, %5); the first, (%6, %7), is %8, in the reference %9")
        .arg(pixels)
        .arg(around.left())
        .arg(around.top())
        .arg(around.right() + 1)
        .arg(around.bottom() + 1)
        .arg(first.x())
        .arg(first.y())
        .arg(colour(drawn.pixel(first)))
        .arg(colour(expected.pixel(first)));
}

} // namespace

// Each state of the windows, drawn by veskclock-render as the program shows it, against its
// reference picture beside this test, pixel for pixel. A look changed on purpose gets new
// references from scripts/render-pictures, which runs this test with VESKCLOCK_REDRAW_REFERENCES
// set: then each picture drawn replaces its reference.
class tst_ReferencePictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void looks_data();
    void looks();

private:
    QTemporaryDir m_folder;
};

void tst_ReferencePictures::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void tst_ReferencePictures::looks_data()
{
    QTest::addColumn<QStringList>("request"); // what the tool draws, and its state

    QTest::newRow("strip") << QStringList{"strip"};
    QTest::newRow("options-empty") << QStringList{"options", "--state", "empty"};
    QTest::newRow("options-three-alarms") << QStringList{"options"};
    QTest::newRow("options-repeating") << QStringList{"options", "--state", "repeating"};
    QTest::newRow("editor-empty") << QStringList{"editor", "--state", "empty"};
    QTest::newRow("editor-add") << QStringList{"editor"};
    QTest::newRow("editor-warning") << QStringList{"editor", "--state", "warning"};
    QTest::newRow("notification-message") << QStringList{"notification", "--state", "message"};
    QTest::newRow("notification-countdown") << QStringList{"notification"};
    QTest::newRow("notification-opened") << QStringList{"notification", "--state", "opened"};
}

void tst_ReferencePictures::looks()
{
    QFETCH(QStringList, request);
    const QString name = QTest::currentDataTag();
    const QString drawnPath = m_folder.filePath(name + ".png");
    QProcess tool;
    tool.start(VESKCLOCK_RENDER_TOOL, request + QStringList{"--time", kMoment, "--out", drawnPath});
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString("%1: veskclock-render failed: %2")
                            .arg(name, QString::fromLocal8Bit(tool.readAllStandardError()))));

    if (qEnvironmentVariableIsSet("VESKCLOCK_REDRAW_REFERENCES")) {
        QFile::remove(referencePath(name));
        QVERIFY(QFile::copy(drawnPath, referencePath(name)));
        qInfo("redrawn: %s", qPrintable(referencePath(name)));
        return;
    }

    const QImage reference(referencePath(name));
    QVERIFY2(!reference.isNull(), qPrintable("no reference picture " + referencePath(name)));
    const QString mismatch = mismatchOf(reference.convertToFormat(QImage::Format_ARGB32),
                                        QImage(drawnPath).convertToFormat(QImage::Format_ARGB32));
    // A picture that differs is kept beside the test for a look at what changed.
    const QString kept = QDir::current().filePath(name + ".drawn.png");
    QFile::remove(kept);
    if (!mismatch.isEmpty()) {
        QFile::copy(drawnPath, kept);
        QFAIL(qPrintable(QString("%1: %2; drawn: %3").arg(name, mismatch, kept)));
    }
}

QTEST_GUILESS_MAIN(tst_ReferencePictures)
#include "tst_referencepictures.moc"
