/*
 * Loads glyph files of chosen sizes into a display and checks which glyphs change. The tests write
 * files with recognisable records into a temporary folder, pass the path to SetFontFileName and
 * compare GlyphOf with either the file's record or the built-in glyph. Later tests follow the
 * loaded glyphs into the text layout and the drawn dots. A file replaces glyphs from code 0
 * upwards, and codes beyond its usable records keep the glyph they had.
 */
#include "DotArt.h"
#include "Qor_LCD.h"
#include "Qor_LCDGlyphs.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Glyph files: which records replace which glyphs for each file size, and the files that
// replace nothing.
class TestLcdFontFile : public QObject
{
    Q_OBJECT
private slots:
    void recordsTaken_data();
    void recordsTaken();
    void missingFileChangesNothing();
    void unreadableFileStoresItsName();
    void blankColumnsKeepTheirWidth();
    void loadingKeepsTheDotsShown();
    void sameNameLoadsAgain();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    QTemporaryDir m_dir;
};

namespace {

// A file of the given size whose record i is 64 copies of one letter that depends on i.
QByteArray recordFile(int size)
{
    QByteArray bytes;
    for (int at = 0; at < size; ++at)
        bytes += static_cast<char>('A' + (at / TQor_LCD::GlyphFileRecord) % 26);
    return bytes;
}

// Must use the same letter rule as recordFile. Letters repeat after 26 records, so record 26 is
// again all 'A' and cannot be told from record 0.
QByteArray recordOf(int code)
{
    return QByteArray(TQor_LCD::GlyphFileRecord, static_cast<char>('A' + code % 26));
}

QByteArray glyphOf(const TQor_LCD &lcd, int code)
{
    // The view is copied into a QByteArray, so the result does not depend on the display's glyph
    // storage after this call.
    const std::string_view glyph = lcd.GlyphOf(static_cast<unsigned char>(code));
    return QByteArray(glyph.data(), static_cast<qsizetype>(glyph.size()));
}

QByteArray builtIn(int code)
{
    // The built-in table has an empty entry for the space, while the display holds one blank
    // column of eight rows for it.
    if (code == ' ')
        return "00000000";
    const std::string_view glyph = BuiltInGlyph(static_cast<unsigned char>(code));
    return QByteArray(glyph.data(), static_cast<qsizetype>(glyph.size()));
}

} // namespace

// Opening for writing truncates, so using a name again replaces the whole file. The QFile closes
// on return, which flushes the bytes before the display reads them.
QString TestLcdFontFile::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestLcdFontFile::recordsTaken_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("records");
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("one record") << 64 << 0;
    QTest::newRow("192 bytes") << 192 << 0;
    // A file needs more than 192 bytes to replace anything, and 193 bytes already give one record.
    // From 319 bytes on, the result is three less than the whole records held, up to 256: 1000
    // bytes hold 15 and give 12, and 16,384 bytes hold 256 and give 253.
    QTest::newRow("193 bytes") << 193 << 1;
    QTest::newRow("319 bytes") << 319 << 1;
    QTest::newRow("320 bytes, 5 records") << 320 << 2;
    QTest::newRow("odd 1000 bytes") << 1000 << 12;
    QTest::newRow("16,384 bytes, 256 records") << 16384 << 253;
    QTest::newRow("16,576 bytes, 259 records") << 16576 << 256;
    QTest::newRow("16,640 bytes, 260 records") << 16640 << 256;
    QTest::newRow("odd 20,001 bytes") << 20001 << 256;
}

void TestLcdFontFile::recordsTaken()
{
    QFETCH(int, size);
    QFETCH(int, records);
    TQor_LCD lcd;
    const std::string path =
        writeFile(QStringLiteral("font%1.bin").arg(size), recordFile(size)).toStdString();
    lcd.SetFontFileName(path);
    QCOMPARE(lcd.FontFileName(), path);
    for (int code = 0; code < TQor_LCD::GlyphCount; ++code) {
        if (code == ' ')
            continue;
        const QByteArray expected = code < records ? recordOf(code) : builtIn(code);
        QVERIFY2(glyphOf(lcd, code) == expected, qPrintable(QStringLiteral("code %1").arg(code)));
    }
    // The space keeps its blank column even when the file is long enough to have a record 32.
    QCOMPARE(glyphOf(lcd, ' '), QByteArray("00000000"));
}

void TestLcdFontFile::missingFileChangesNothing()
{
    TQor_LCD lcd;
    const std::string loaded = writeFile("loaded.bin", recordFile(320)).toStdString();
    lcd.SetFontFileName(loaded);
    // A missing file leaves both the stored name and the glyphs loaded earlier as they were.
    lcd.SetFontFileName(m_dir.filePath("missing.bin").toStdString());
    QCOMPARE(lcd.FontFileName(), loaded);
    QCOMPARE(glyphOf(lcd, 1), recordOf(1));
    QCOMPARE(glyphOf(lcd, 2), builtIn(2));
}

void TestLcdFontFile::unreadableFileStoresItsName()
{
    TQor_LCD lcd;
    const std::string folder = m_dir.path().toStdString();
    // A folder exists but cannot be read as a glyph file. Unlike a missing path its name is
    // stored, though no glyph changes.
    lcd.SetFontFileName(folder);
    QCOMPARE(lcd.FontFileName(), folder);
    for (int code = 33; code < TQor_LCD::GlyphCount; ++code)
        QCOMPARE(glyphOf(lcd, code), builtIn(code));
}

void TestLcdFontFile::blankColumnsKeepTheirWidth()
{
    // Record 0 starts with a column of eight spaces, record 1 with an empty one; both then have
    // one lit column.
    QByteArray bytes = recordFile(320);
    // Each replacement has the length of the part it replaces, so the file stays at 320 bytes and
    // exactly records 0 and 1 are taken.
    bytes.replace(0, 16, "        11111111");
    bytes.replace(64, 16, "0000000011111111");
    bytes.replace(16, 48, QByteArray(48, '0'));
    bytes.replace(80, 48, QByteArray(48, '0'));
    TQor_LCD lcd;
    lcd.SetPointsX(6);
    lcd.SetFontFileName(writeFile("blank.bin", bytes).toStdString());
    auto matrix = std::make_unique<TQor_LCD::TTextMatrix>();
    // The result is one more than the columns used. Column of spaces, lit column and gap make 3,
    // giving 4; in record 1 the column of zeros is dropped, so lit column and gap make 2, giving
    // 3. The string is built by count because a literal "\0" would convert to an empty one.
    QCOMPARE(lcd.LayoutText(std::string(1, '\0'), *matrix), 4);
    QCOMPARE(lcd.LayoutText(std::string(1, '\1'), *matrix), 3);
    lcd.SetSimpleString(std::string{'\0', '\1'});
    const QStringList expected(8, QStringLiteral(".#.#.."));
    QCOMPARE(DotArt(lcd), expected);
}

void TestLcdFontFile::loadingKeepsTheDotsShown()
{
    TQor_LCD lcd;
    lcd.SetPointsX(10);
    lcd.SetSimpleString("A");
    const QStringList shown = DotArt(lcd);
    lcd.SetFontFileName(writeFile("many.bin", recordFile(16384)).toStdString());
    QCOMPARE(DotArt(lcd), shown);
    // Setting the same text again draws it anew, and only then do the loaded glyphs show.
    lcd.SetSimpleString("A");
    QVERIFY(DotArt(lcd) != shown);
}

void TestLcdFontFile::sameNameLoadsAgain()
{
    TQor_LCD lcd;
    const QString path = writeFile("again.bin", recordFile(193));
    lcd.SetFontFileName(path.toStdString());
    QCOMPARE(glyphOf(lcd, 0), recordOf(0));
    // The file changes under an unchanged name, so a shortcut for equal names in SetFontFileName
    // would fail here.
    writeFile("again.bin", QByteArray(193, '1'));
    lcd.SetFontFileName(path.toStdString());
    QCOMPARE(glyphOf(lcd, 0), QByteArray(64, '1'));
}

QTEST_MAIN(TestLcdFontFile)
#include "tst_lcdfontfile.moc"
