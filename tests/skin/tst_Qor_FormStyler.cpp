/*
 * Shows a real TForm with a TQor_FormStyler attached and compares a grab of it with a picture
 * drawn by hand. The order matters: the settings are written first, FinishLoading applies them,
 * and only then is the window shown and grabbed. The tests separate what is fixed at load, the
 * window's shape, from what is read again at each paint, the colours and the frame. They also
 * cover the window's own OnPaint, which the styler must keep, call and give back.
 */
#include "Form.h"
#include "Qor_FormStyler.h"
#include "WidgetImage.h"

#include <QtTest>
#include <memory>

namespace {

constexpr int formWidth = 200;
constexpr int formHeight = 120;
constexpr TColor formColor = 0x3366CC;
constexpr TColor clientColor = 15004132;
constexpr TColor borderColor = 10407838;
constexpr TColor marker = 0x123456;

// The picture a styled window shows: the client colour with a frame along the rounded edge.
void styledPicture(TBitmap &picture, TColor client, TColor border, int ellipse, int frameWidth)
{
    // The whole rectangle is filled, not just the inside of the frame. When the frame is rounder
    // than the window's shape, the pixels between the two show the client colour, as in
    // laterWritesShowAtTheNextPaint.
    picture.SetSize(formWidth, formHeight);
    picture.Canvas().Brush = {client, bsSolid};
    picture.Canvas().FillRect({0, 0, formWidth, formHeight});
    picture.Canvas().FrameRgn(TRegion::CreateRoundRectRgn(0, 0, formWidth, formHeight, ellipse, ellipse),
                              border, frameWidth, frameWidth);
}

} // namespace

class tst_Qor_FormStyler : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void nonPositiveWritesAreIgnored_data();
    void nonPositiveWritesAreIgnored();
    void styledWindow_data();
    void styledWindow();
    void earlierOnPaintRunsAfterTheFrame();
    void laterWritesShowAtTheNextPaint();
    void reshapeFalseDoesNothing();
    void destructionRestoresThePreviousOnPaint_data();
    void destructionRestoresThePreviousOnPaint();
    void formDestroyedWithItsStyler();

private:
    // A window with a styler that has the settings the program's windows store; loaded when
    // reshape is set.
    TQor_FormStyler *styledForm(bool reshape);
    void showForm();

    // Owns the window. Stylers created with new are left to it, except where a test deletes one
    // itself.
    std::unique_ptr<TForm> m_form;
};

void tst_Qor_FormStyler::init()
{
    ParkCursor();
    // Each test gets a fresh window, because a styler changes its mask, flags, colour and OnPaint.
    m_form = std::make_unique<TForm>();
    m_form->setGeometry(100, 100, formWidth, formHeight);
    m_form->SetColor(formColor);
}

void tst_Qor_FormStyler::cleanup()
{
    m_form.reset();
    ParkCursor();
}

TQor_FormStyler *tst_Qor_FormStyler::styledForm(bool reshape)
{
    auto *styler = new TQor_FormStyler(m_form.get());
    styler->SetReshape(reshape);
    styler->SetClientColor(clientColor);
    styler->SetBorderColor(borderColor);
    styler->SetBorderEllips(10);
    styler->SetBorderWidth(2);
    // Has to come last: the window takes its shape from the ellipse held at this moment, and later
    // writes no longer change it.
    m_form->FinishLoading();
    return styler;
}

void tst_Qor_FormStyler::showForm()
{
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void tst_Qor_FormStyler::defaults()
{
    // Being local, the styler is destroyed before the window, which lives until cleanup.
    TQor_FormStyler styler(m_form.get());
    QVERIFY(!styler.Reshape());
    QCOMPARE(styler.ClientColor(), TColor(12639424));
    QCOMPARE(styler.BorderEllips(), 20);
    QCOMPARE(styler.BorderColor(), TColor(32768));
    QCOMPARE(styler.BorderWidth(), 1);
    QVERIFY(!styler.ClientDrag());
}

void tst_Qor_FormStyler::nonPositiveWritesAreIgnored_data()
{
    QTest::addColumn<int>("value");

    QTest::newRow("0") << 0;
    QTest::newRow("-1") << -1;
    QTest::newRow("-20") << -20;
}

void tst_Qor_FormStyler::nonPositiveWritesAreIgnored()
{
    QFETCH(int, value);
    TQor_FormStyler styler(m_form.get());
    // 7 and 3 differ from the defaults 20 and 1, so a write that reset the setting instead of
    // being ignored would be noticed.
    styler.SetBorderEllips(7);
    styler.SetBorderWidth(3);
    styler.SetBorderEllips(value);
    styler.SetBorderWidth(value);
    QCOMPARE(styler.BorderEllips(), 7);
    QCOMPARE(styler.BorderWidth(), 3);
}

// Borderless, shaped as the rounded rectangle, the client colour inside a frame along the edge.
void tst_Qor_FormStyler::styledWindow_data()
{
    QTest::addColumn<int>("ellipse");
    QTest::addColumn<int>("frameWidth");

    QTest::newRow("the program's windows") << 10 << 2;
    QTest::newRow("wide corners, thin frame") << 30 << 1;
}

void tst_Qor_FormStyler::styledWindow()
{
    QFETCH(int, ellipse);
    QFETCH(int, frameWidth);
    auto *styler = new TQor_FormStyler(m_form.get());
    styler->SetReshape(true);
    styler->SetClientColor(clientColor);
    styler->SetBorderColor(borderColor);
    styler->SetBorderEllips(ellipse);
    styler->SetBorderWidth(frameWidth);
    m_form->FinishLoading();
    showForm();

    const TRegion shape = TRegion::CreateRoundRectRgn(0, 0, formWidth, formHeight, ellipse, ellipse);
    QCOMPARE(m_form->mask(), shape.ToQRegion());
    for (const QPoint corner : {QPoint(0, 0), QPoint(formWidth - 1, 0), QPoint(0, formHeight - 1),
                                QPoint(formWidth - 1, formHeight - 1)})
        QVERIFY(!m_form->mask().contains(corner));
    QVERIFY(m_form->windowFlags().testFlag(Qt::FramelessWindowHint));

    TBitmap window;
    GrabWidget(m_form.get(), window);
    TBitmap expected;
    styledPicture(expected, clientColor, borderColor, ellipse, frameWidth);
    // Only pixels inside the shape are compared; an empty list means that none differs.
    QCOMPARE(PixelDifferences(window, expected, shape), QStringList());
    // Samples the middle of each side at each depth of the frame. With width 2 these are rows 0
    // and 1 at the top, 119 and 118 at the bottom, and columns 0, 1, 199 and 198. Row 2 is then
    // client colour again.
    for (int i = 0; i < frameWidth; ++i) {
        QCOMPARE(window.Canvas().Pixel(formWidth / 2, i), borderColor);
        QCOMPARE(window.Canvas().Pixel(i, formHeight / 2), borderColor);
        QCOMPARE(window.Canvas().Pixel(formWidth - 1 - i, formHeight / 2), borderColor);
        QCOMPARE(window.Canvas().Pixel(formWidth / 2, formHeight - 1 - i), borderColor);
    }
    QCOMPARE(window.Canvas().Pixel(formWidth / 2, frameWidth), clientColor);
    // The styler also writes the client colour to the window's own Color, replacing formColor.
    QCOMPARE(m_form->Color(), clientColor);
}

// The window's own paint handler runs after the frame and may paint over it.
void tst_Qor_FormStyler::earlierOnPaintRunsAfterTheFrame()
{
    QList<TObject *> senders;
    // Installed before the styler exists, which must keep it and call it after its own painting,
    // with the window as sender.
    m_form->OnPaint = [this, &senders](TObject *sender) {
        senders << sender;
        m_form->Canvas().Brush = {marker, bsSolid};
        // Covers only the first of the frame's two rows, so row 1 can still prove that the frame
        // was drawn.
        m_form->Canvas().FillRect({0, 0, formWidth, 1});
    };
    styledForm(true);
    showForm();
    TBitmap window;
    GrabWidget(m_form.get(), window);
    QVERIFY(!senders.isEmpty());
    QCOMPARE(senders.last(), static_cast<TObject *>(m_form.get()));
    QCOMPARE(window.Canvas().Pixel(formWidth / 2, 0), marker);
    QCOMPARE(window.Canvas().Pixel(formWidth / 2, 1), borderColor);
}

// Colours and the frame's ellipse and width follow at the next paint; the window keeps the
// shape it was given at load.
void tst_Qor_FormStyler::laterWritesShowAtTheNextPaint()
{
    TQor_FormStyler *styler = styledForm(true);
    showForm();
    // The shape made with ellipse 10, kept to show that the later ellipse of 30 does not reach the
    // mask.
    const QRegion shape = m_form->mask();
    styler->SetClientColor(clWhite);
    styler->SetBorderColor(marker);
    styler->SetBorderEllips(30);
    styler->SetBorderWidth(3);
    TBitmap window;
    GrabWidget(m_form.get(), window);
    QCOMPARE(m_form->mask(), shape);
    TBitmap expected;
    styledPicture(expected, clWhite, marker, 30, 3);
    // The comparison is limited to the ellipse 10 shape the window still has, while the expected
    // frame follows ellipse 30.
    QCOMPARE(
        PixelDifferences(window, expected, TRegion::CreateRoundRectRgn(0, 0, formWidth, formHeight, 10, 10)),
        QStringList());
}

// Without Reshape the window keeps its frame, gets no shape, and none of the settings shows.
void tst_Qor_FormStyler::reshapeFalseDoesNothing()
{
    int paints = 0;
    // Counts calls to show that the window's own handler keeps running beside a styler that does
    // nothing.
    m_form->OnPaint = [&paints](TObject *) { ++paints; };
    styledForm(false);
    showForm();
    TBitmap window;
    GrabWidget(m_form.get(), window);
    // An empty mask means that none was set.
    QVERIFY(m_form->mask().isEmpty());
    QVERIFY(!m_form->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(m_form->Color(), formColor);
    QVERIFY(paints > 0);
    TBitmap expected(formWidth, formHeight);
    expected.Canvas().Brush = {formColor, bsSolid};
    expected.Canvas().FillRect({0, 0, formWidth, formHeight});
    // No region is passed, so the unshaped window is compared in full, corners included.
    QCOMPARE(PixelDifferences(window, expected), QStringList());
}

void tst_Qor_FormStyler::destructionRestoresThePreviousOnPaint_data()
{
    QTest::addColumn<bool>("previousHandler");

    QTest::newRow("a handler of the window's own") << true;
    QTest::newRow("no handler") << false;
}

// Once the styler is gone the window paints as before it: no frame, its own handler only.
void tst_Qor_FormStyler::destructionRestoresThePreviousOnPaint()
{
    QFETCH(bool, previousHandler);
    int paints = 0;
    if (previousHandler)
        m_form->OnPaint = [&paints](TObject *) { ++paints; };
    TQor_FormStyler *styler = styledForm(true);
    showForm();
    delete styler;
    // An empty OnPaint must come back empty, not as a handler that does nothing.
    QCOMPARE(bool(m_form->OnPaint), previousHandler);
    // Drops the paints made while the styler existed; only those after its destruction count.
    paints = 0;
    TBitmap window;
    GrabWidget(m_form.get(), window);
    QCOMPARE(paints > 0, previousHandler);
    TBitmap expected(formWidth, formHeight);
    // The window's current colour is read instead of formColor, because the styler had replaced
    // it.
    expected.Canvas().Brush = {m_form->Color(), bsSolid};
    expected.Canvas().FillRect({0, 0, formWidth, formHeight});
    QCOMPARE(
        PixelDifferences(window, expected, TRegion::CreateRoundRectRgn(0, 0, formWidth, formHeight, 10, 10)),
        QStringList());
}

// The styler goes with its window; the window's paint handler is not touched once the window
// itself is being torn down.
void tst_Qor_FormStyler::formDestroyedWithItsStyler()
{
    // The handler owns this copy, so a call made after the handler is gone would use a dead
    // string. The test compares nothing at the end: it passes when the teardown completes, and
    // cleanup then resets an empty pointer.
    const QString captured(100, 'x');
    m_form->OnPaint = [captured](TObject *) { QVERIFY(!captured.isEmpty()); };
    styledForm(true);
    showForm();
    m_form.reset();
}

// Creates the application object that widgets need.
QTEST_MAIN(tst_Qor_FormStyler)
#include "tst_Qor_FormStyler.moc"
