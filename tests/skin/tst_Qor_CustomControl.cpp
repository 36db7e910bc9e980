#include "Qor_Control.h"

#include <QtTest>
#include <functional>
#include <memory>

namespace {

// A skinned control that paints its current look and counts its paints.
class TProbe : public TQor_Control
{
public:
    using TQor_Control::TQor_Control;
    using TQor_CustomControl::StateStyle;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++Paints;
        PaintFace(StateStyle(), 1, nullptr);
    }
};

enum class TLook
{
    Client,
    Mouse,
    Press
};

// Window coordinates: the control covers (10, 10)-(90, 50), its child (60, 20)-(80, 40).
const QPoint outside(150, 80);
const QPoint onControl(20, 20);
const QPoint onChild(65, 25);

using TStyleChange = std::function<void(TProbe &)>;

} // namespace

Q_DECLARE_METATYPE(TStyleChange)

// Drives a control with the mouse through its window, as the windowing system delivers it.
class tst_Qor_CustomControl : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void reactingControlLooks();
    void pressedLookOutlivesLeaving();
    void releaseWithoutPressIsSwallowed();
    void withoutPressReactionEveryReleaseArrives();
    void mouseReactionOffMidState();
    void pressReactionOffWhileHeld();
    void doubleClickIsTwoPresses();
    void childKeepsTheMouseInsideLook();
    void otherButtons();
    void clickMayFreeTheControl();
    void movesAreReportedWithoutAButton();
    void changesRepaint_data();
    void changesRepaint();
    void paintShowsTheCurrentLook();

private:
    TLook look() const;
    bool repainted();
    void moveTo(QPoint at) { QTest::mouseMove(m_window.get(), at); }
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(m_window->windowHandle(), button, {}, at);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(m_window->windowHandle(), button, {}, at);
    }
    void react()
    {
        m_control->SetMouseReaction(true);
        m_control->SetPressReaction(true);
    }

    std::unique_ptr<QWidget> m_window;
    TProbe *m_control = nullptr;
    QWidget *m_child = nullptr;
    QStringList m_log;
};

void tst_Qor_CustomControl::init()
{
    QCursor::setPos(-1000, -1000);
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 100);
    m_control = new TProbe(m_window.get());
    m_control->setGeometry(10, 10, 80, 40);
    m_child = new QWidget(m_control);
    m_child->setGeometry(50, 10, 20, 20);
    m_control->MouseStyle().SetColor(clBlue);
    m_control->PressStyle().SetColor(clRed);

    // Each entry records the state the control is in when the event is raised.
    auto state = [this] {
        return QString(" inside=%1 pressed=%2").arg(m_control->MouseInside()).arg(m_control->Pressed());
    };
    m_control->OnMouseEnter = [this, state](TObject *) { m_log << "enter" + state(); };
    m_control->OnMouseLeave = [this, state](TObject *) { m_log << "leave" + state(); };
    m_control->OnMouseDown = [this, state](TObject *, TMouseButton button, int x, int y) {
        m_log << QString("down %1 (%2, %3)").arg(button).arg(x).arg(y) + state();
    };
    m_control->OnMouseUp = [this, state](TObject *, TMouseButton button, int x, int y) {
        m_log << QString("up %1 (%2, %3)").arg(button).arg(x).arg(y) + state();
    };
    m_control->OnClick = [this, state](TObject *sender) {
        QCOMPARE(sender, static_cast<TObject *>(m_control));
        m_log << "click" + state();
    };
    m_control->OnLButtonDblClick = [this](TObject *) { m_log << "double click"; };

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QCoreApplication::processEvents();
}

void tst_Qor_CustomControl::cleanup()
{
    m_window.reset();
    m_log.clear();
    QCursor::setPos(-1000, -1000);
}

TLook tst_Qor_CustomControl::look() const
{
    const TQor_CanvasStyle *style = &m_control->StateStyle();
    if (style == &m_control->PressStyle())
        return TLook::Press;
    if (style == &m_control->MouseStyle())
        return TLook::Mouse;
    return TLook::Client;
}

// Whether a repaint was requested since the last look: pending requests are painted now.
bool tst_Qor_CustomControl::repainted()
{
    const int before = m_control->Paints;
    QCoreApplication::processEvents();
    return m_control->Paints > before;
}

void tst_Qor_CustomControl::defaults()
{
    QVERIFY(!m_control->MouseReaction());
    QVERIFY(!m_control->PressReaction());
    QVERIFY(m_control->TurboMode());
    QVERIFY(!m_control->MouseInside());
    QVERIFY(!m_control->Pressed());
    QVERIFY(m_control->testAttribute(Qt::WA_OpaquePaintEvent));
    const TQor_CanvasStyleValues fresh;
    QVERIFY(m_control->ClientStyle().Values() == fresh);
    QCOMPARE(m_control->InfoStyle().Text(), std::string("Information text"));
    QCOMPARE(m_control->InfoStyle().Position(), ipCenter);
}

// Normal, mouse inside, pressed, mouse inside, normal; the platform's own handling comes before
// the state change on enter and leave, after it on press and release.
void tst_Qor_CustomControl::reactingControlLooks()
{
    react();
    QCOMPARE(look(), TLook::Client);
    moveTo(onControl);
    QCOMPARE(look(), TLook::Mouse);
    press(onControl);
    QCOMPARE(look(), TLook::Press);
    QVERIFY(m_control->MouseInside());
    release(onControl);
    QCOMPARE(look(), TLook::Mouse);
    moveTo(outside);
    QCOMPARE(look(), TLook::Client);

    QCOMPARE(m_log, (QStringList{"enter inside=0 pressed=0", "down 0 (10, 10) inside=1 pressed=1",
                                 "click inside=1 pressed=0", "up 0 (10, 10) inside=1 pressed=0",
                                 "leave inside=1 pressed=0"}));
}

// Pressed has priority over leaving; releasing outside shows the normal look and clicks nothing.
// While the button is held the control keeps the mouse (the windowing system's grab), so the
// leave arrives with the release.
void tst_Qor_CustomControl::pressedLookOutlivesLeaving()
{
    react();
    moveTo(onControl);
    press(onControl);
    moveTo(outside);
    QCOMPARE(look(), TLook::Press);
    release(outside);
    QCOMPARE(look(), TLook::Client);
    QCOMPARE(m_log.mid(2), (QStringList{"up 0 (140, 70) inside=1 pressed=0", "leave inside=1 pressed=0"}));
}

// The windowing system gives a release to the control that took the press; a release the
// control gets without its press is dropped before the default handling.
void tst_Qor_CustomControl::releaseWithoutPressIsSwallowed()
{
    react();
    moveTo(onControl);
    m_log.clear();
    QTest::mouseRelease(m_control, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(m_log.isEmpty());
    QCOMPARE(look(), TLook::Mouse);

    // The press of an ordinary click on it, then the stray release again.
    press(onControl);
    release(onControl);
    QTest::mouseRelease(m_control, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(m_log.filter("click").size(), 1);
    QCOMPARE(m_log.filter("up").size(), 1);
}

void tst_Qor_CustomControl::withoutPressReactionEveryReleaseArrives()
{
    m_control->SetMouseReaction(true);
    moveTo(onControl);
    press(onControl);
    QCOMPARE(look(), TLook::Mouse);
    release(onControl);
    QCOMPARE(look(), TLook::Mouse);
    QTest::mouseRelease(m_control, Qt::LeftButton, {}, QPoint(12, 10));
    QCOMPARE(m_log, (QStringList{"enter inside=0 pressed=0", "down 0 (10, 10) inside=1 pressed=0",
                                 "click inside=1 pressed=0", "up 0 (10, 10) inside=1 pressed=0",
                                 "up 0 (12, 10) inside=1 pressed=0"}));
}

void tst_Qor_CustomControl::mouseReactionOffMidState()
{
    react();
    moveTo(onControl);
    repainted();
    m_control->SetMouseReaction(false);
    QCOMPARE(look(), TLook::Client);
    QVERIFY(repainted());

    // Back on, the look waits for the mouse to enter again.
    m_control->SetMouseReaction(true);
    moveTo(QPoint(25, 25));
    QCOMPARE(look(), TLook::Client);
    moveTo(outside);
    moveTo(onControl);
    QCOMPARE(look(), TLook::Mouse);

    // Without the reaction enter and leave still reach the events, and the state stays.
    m_control->SetMouseReaction(false);
    moveTo(outside);
    moveTo(onControl);
    QVERIFY(!m_control->MouseInside());
    QCOMPARE(m_log.size(), 5);
}

void tst_Qor_CustomControl::pressReactionOffWhileHeld()
{
    react();
    moveTo(onControl);
    press(onControl);
    repainted();
    m_control->SetPressReaction(false);
    QCOMPARE(look(), TLook::Mouse);
    QVERIFY(repainted());
    release(onControl);
    QCOMPARE(m_log.mid(2), (QStringList{"click inside=1 pressed=0", "up 0 (10, 10) inside=1 pressed=0"}));

    // Turned on while held, the release finds no press of its own and is dropped.
    press(onControl);
    m_control->SetPressReaction(true);
    release(onControl);
    QCOMPARE(m_log.size(), 5);
    QVERIFY(m_log.last().startsWith("down"));
}

// Double clicks are not enabled: the second press of a double click is an ordinary press.
void tst_Qor_CustomControl::doubleClickIsTwoPresses()
{
    react();
    moveTo(onControl);
    m_log.clear();
    QTest::mouseDClick(m_window->windowHandle(), Qt::LeftButton, {}, onControl);
    QCOMPARE(m_log, (QStringList{"down 0 (10, 10) inside=1 pressed=1", "click inside=1 pressed=0",
                                 "up 0 (10, 10) inside=1 pressed=0", "down 0 (10, 10) inside=1 pressed=1",
                                 "click inside=1 pressed=0", "up 0 (10, 10) inside=1 pressed=0"}));
}

// The control counts as entered while the mouse is over one of its children, whichever way the
// mouse came there.
void tst_Qor_CustomControl::childKeepsTheMouseInsideLook()
{
    m_control->SetMouseReaction(true);
    moveTo(onControl);
    moveTo(onChild);
    QCOMPARE(look(), TLook::Mouse);
    moveTo(onControl);
    QCOMPARE(look(), TLook::Mouse);
    moveTo(onChild);
    moveTo(outside);
    QCOMPARE(look(), TLook::Client);
    moveTo(onChild);
    QCOMPARE(look(), TLook::Mouse);
    moveTo(outside);
    QCOMPARE(m_log, (QStringList{"enter inside=0 pressed=0", "leave inside=1 pressed=0",
                                 "enter inside=0 pressed=0", "leave inside=1 pressed=0"}));
}

// Other buttons report down and up but never press, click or get swallowed.
void tst_Qor_CustomControl::otherButtons()
{
    react();
    moveTo(onControl);
    m_log.clear();
    press(onControl, Qt::RightButton);
    QCOMPARE(look(), TLook::Mouse);
    release(onControl, Qt::RightButton);
    press(onControl, Qt::MiddleButton);
    release(onControl, Qt::MiddleButton);
    QCOMPARE(m_log, (QStringList{"down 1 (10, 10) inside=1 pressed=0", "up 1 (10, 10) inside=1 pressed=0",
                                 "down 2 (10, 10) inside=1 pressed=0", "up 2 (10, 10) inside=1 pressed=0"}));
}

void tst_Qor_CustomControl::clickMayFreeTheControl()
{
    react();
    // The handler is freed with the control, so it takes what it needs before.
    m_control->OnClick = [this](TObject *) {
        m_log << "click";
        delete std::exchange(m_control, nullptr);
    };
    moveTo(onControl);
    press(onControl);
    release(onControl);
    QCOMPARE(m_log.mid(2), QStringList{"click"});
    moveTo(outside);
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, onControl);
}

void tst_Qor_CustomControl::movesAreReportedWithoutAButton()
{
    QList<QPoint> moves;
    m_control->OnMouseMove = [&moves](TObject *, int x, int y) { moves << QPoint(x, y); };
    moveTo(onControl);
    moveTo(QPoint(30, 25));
    moveTo(outside);
    QCOMPARE(moves.last(), QPoint(20, 15));
    QVERIFY(!moves.contains(QPoint(140, 70)));
}

void tst_Qor_CustomControl::changesRepaint_data()
{
    QTest::addColumn<TStyleChange>("change");
    QTest::addColumn<bool>("repaints");

    QTest::newRow("ClientStyle.Color")
        << TStyleChange([](TProbe &c) { c.ClientStyle().SetColor(clRed); }) << true;
    QTest::newRow("ClientStyle frame width")
        << TStyleChange([](TProbe &c) { c.ClientStyle().BorderStyle().SetWidth(2); }) << true;
    QTest::newRow("MouseStyle.Styler")
        << TStyleChange([](TProbe &c) { c.MouseStyle().SetStyler(sCustom); }) << true;
    QTest::newRow("PressStyle.Rounded")
        << TStyleChange([](TProbe &c) { c.PressStyle().SetRounded(true); }) << true;
    QTest::newRow("PressStyle frame colour")
        << TStyleChange([](TProbe &c) { c.PressStyle().BorderStyle().SetColor(clRed); }) << true;
    QTest::newRow("InfoStyle.Text") << TStyleChange([](TProbe &c) { c.InfoStyle().SetText("Qor Panel"); })
                                    << true;
    QTest::newRow("InfoStyle.Font") << TStyleChange([](TProbe &c) {
        c.InfoStyle().SetFont(c.InfoStyle().Font());
    }) << true;
    QTest::newRow("MouseReaction") << TStyleChange([](TProbe &c) { c.SetMouseReaction(true); }) << true;
    QTest::newRow("PressReaction") << TStyleChange([](TProbe &c) { c.SetPressReaction(true); }) << true;
    QTest::newRow("TurboMode") << TStyleChange([](TProbe &c) { c.SetTurboMode(false); }) << false;
    QTest::newRow("equal colour") << TStyleChange([](TProbe &c) { c.ClientStyle().SetColor(clBlack); })
                                  << false;
    QTest::newRow("equal reaction") << TStyleChange([](TProbe &c) { c.SetPressReaction(false); }) << false;
}

void tst_Qor_CustomControl::changesRepaint()
{
    QFETCH(TStyleChange, change);
    QFETCH(bool, repaints);
    repainted();
    change(*m_control);
    QCOMPARE(repainted(), repaints);
}

// The face is copied through the clip region of the current look.
void tst_Qor_CustomControl::paintShowsTheCurrentLook()
{
    m_control->SetMouseReaction(true);
    m_control->ClientStyle().SetColor(clLime);
    m_control->MouseStyle().SetRounded(true);
    m_control->MouseStyle().SetEllipse(10);
    QImage face = m_control->grab().toImage();
    QCOMPARE(face.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(face.pixelColor(40, 20), QColor(Qt::green));

    moveTo(onControl);
    face = m_control->grab().toImage();
    QCOMPARE(face.pixelColor(40, 20), QColor(Qt::blue));
    QCOMPARE(face.pixelColor(40, 0), QColor(Qt::black));
    QVERIFY(face.pixelColor(0, 0) != QColor(Qt::blue));
}

QTEST_MAIN(tst_Qor_CustomControl)
#include "tst_Qor_CustomControl.moc"
