/*
 * Checks TForm as a real window: its modal loop, focus, load step, painting and what it tells a
 * screen reader. ShowModal blocks until a result arrives, so the modal tests queue a zero-length
 * timer first; its callback runs inside the loop, looks at the form there and ends the loop
 * through SetModalResult, close or deletion. The load test uses two small subclasses that write to
 * one shared log.
 */
#include "Component.h"
#include "Form.h"

#include <QAccessible>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Records the order in which the load step reaches the parts of a window.
class LoadLog
{
public:
    QStringList Entries;
};

class LoggingPart : public TComponent
{
public:
    LoggingPart(QObject *owner, LoadLog &log, QString name)
        : TComponent(owner), m_log(log), m_name(std::move(name))
    {}
    void Loaded() override { m_log.Entries += m_name; }

private:
    // Held by reference, so the log must outlive its writers: the test declares it before the
    // form, and locals are destroyed in reverse order.
    LoadLog &m_log;
    QString m_name;
};

class LoggingForm : public TForm
{
public:
    explicit LoggingForm(LoadLog &log) : m_log(log) {}
    void Loaded() override { m_log.Entries += "form"; }

private:
    LoadLog &m_log;
};

} // namespace

class FormTest : public QObject
{
    Q_OBJECT
private slots:
    void screenReaderRoleAndModalState_data();
    void screenReaderRoleAndModalState();
    void showModalReturnsTheResultSetInItsLoop_data();
    void showModalReturnsTheResultSetInItsLoop();
    void resultNoneKeepsTheLoopRunning();
    void closingTheWindowCancels();
    void endingGivesTheFocusBack();
    void dialogOfTheWindowItHoldsTakesItsFocus();
    void resultSetBeforeShowModalIsForgotten();
    void showModalWhileModalReturnsAtOnce();
    void formFreedWhileModalEndsTheLoop();
    void finishLoadingRunsLoadedOnceAfterTheParts();
    void paintsColorThenOnPaint();
    void parentFormOfAWidget();
};

void FormTest::screenReaderRoleAndModalState_data()
{
    QTest::addColumn<QAccessible::Role>("given"); // NoRole: none given
    QTest::addColumn<QAccessible::Role>("role");

    QTest::newRow("a window") << QAccessible::NoRole << QAccessible::Window;
    QTest::newRow("a dialog") << QAccessible::Dialog << QAccessible::Dialog;
    QTest::newRow("an alert") << QAccessible::AlertMessage << QAccessible::AlertMessage;
}

// A screen reader takes a window for a frame, or for what its form says it is, even once it has
// asked before; a window shown modally says it is modal until it ends.
void FormTest::screenReaderRoleAndModalState()
{
    QFETCH(QAccessible::Role, given);
    TForm form;
    // Fetched before the role is set and used to the end, so its answers have to follow the form's
    // present state instead of a copy made here.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(&form);
    if (given != QAccessible::NoRole)
        form.SetAccessibleRole(given);
    QTEST(spoken->role(), "role");

    bool modalWhileShown = false;
    QTimer::singleShot(0, &form, [&] {
        // Kept in a flag and checked after the loop: a failing QVERIFY in here would return from
        // the lambda before SetModalResult, and ShowModal would go on waiting.
        modalWhileShown = spoken->state().modal;
        form.SetModalResult(mrOk);
    });
    form.ShowModal();
    QVERIFY(modalWhileShown);
    QVERIFY(!spoken->state().modal);
    form.show();
    QVERIFY(!spoken->state().modal);
}

void FormTest::showModalReturnsTheResultSetInItsLoop_data()
{
    QTest::addColumn<TModalResult>("result");

    QTest::newRow("ok") << mrOk;
    QTest::newRow("cancel") << mrCancel;
    QTest::newRow("other positive") << TModalResult(7);
    // A negative number ends the loop as well; the one value that does not is mrNone, tested on
    // its own below.
    QTest::newRow("negative") << TModalResult(-1);
}

void FormTest::showModalReturnsTheResultSetInItsLoop()
{
    QFETCH(TModalResult, result);

    TForm form;
    bool wasModal = false;
    QTimer::singleShot(0, &form, [&] {
        wasModal = form.IsModal() && form.isVisible();
        form.SetModalResult(result);
    });
    QCOMPARE(form.ShowModal(), result);
    QVERIFY(wasModal);
    QCOMPARE(form.ModalResult(), result);
    QVERIFY(!form.IsModal());
    QVERIFY(!form.isVisible());
}

void FormTest::resultNoneKeepsTheLoopRunning()
{
    TForm form;
    bool modalAfterNone = false;
    QTimer::singleShot(0, &form, [&] {
        form.SetModalResult(mrNone);
        // Queued from within the first callback, so it needs the loop to turn once more. Had
        // mrNone ended the loop, ShowModal would have returned mrNone and this flag would have
        // stayed false.
        QTimer::singleShot(0, &form, [&] {
            modalAfterNone = form.IsModal();
            form.SetModalResult(mrOk);
        });
    });
    QCOMPARE(form.ShowModal(), mrOk);
    QVERIFY(modalAfterNone);
}

void FormTest::closingTheWindowCancels()
{
    TForm form;
    QTimer::singleShot(0, &form, [&] { form.close(); });
    QCOMPARE(form.ShowModal(), mrCancel);
    QVERIFY(!form.isVisible());

    // The window survives its closing and can be shown again.
    QTimer::singleShot(0, &form, [&] { form.SetModalResult(mrOk); });
    QCOMPARE(form.ShowModal(), mrOk);
}

void FormTest::endingGivesTheFocusBack()
{
    TForm caller;
    caller.show();
    caller.activateWindow();
    // The caller has to hold the focus before the dialog opens, or there would be nothing to give
    // back.
    QVERIFY(QTest::qWaitForWindowActive(&caller));
    TForm dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.SetModalResult(mrOk);
    });
    QCOMPARE(dialog.ShowModal(), mrOk);
    QVERIFY(QTest::qWaitForWindowActive(&caller));
}

// Modal over a window, a form is that window's dialog for the window manager, which keeps it
// above; when the held window gets the focus all the same (a click on it does), the dialog
// takes it on, while an unheld window keeps the focus it gets.
void FormTest::dialogOfTheWindowItHoldsTakesItsFocus()
{
    TForm held;
    TForm apart;
    held.show();
    apart.show();
    TForm dialog;
    dialog.SetModalOver(&held);
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Compared inside the loop because a widget has a windowHandle only once its native window
        // exists, which showing it brings about.
        QCOMPARE(dialog.windowHandle()->transientParent(), held.windowHandle());
        QList<QWindow *> focused;
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &dialog,
                         [&](QWindow *window) { focused << window; });
        held.windowHandle()->requestActivate();
        // Two entries in this order show the hand-over: the held window does get the focus, then
        // the dialog takes it.
        QTRY_COMPARE(focused, (QList<QWindow *>{held.windowHandle(), dialog.windowHandle()}));
        apart.windowHandle()->requestActivate();
        QTRY_COMPARE(focused.size(), 3);
        // Leaves the dialog time to take the focus from the unheld window too; if it did, the last
        // entry would no longer be that window.
        QTest::qWait(50);
        QCOMPARE(focused.last(), apart.windowHandle());
        dialog.SetModalResult(mrOk);
    });
    QCOMPARE(dialog.ShowModal(), mrOk);
}

void FormTest::resultSetBeforeShowModalIsForgotten()
{
    TForm form;
    form.SetModalResult(mrOk);
    // The 5 differs from the earlier mrOk, so the comparison tells which of the two ShowModal
    // returned.
    QTimer::singleShot(0, &form, [&] { form.SetModalResult(5); });
    QCOMPARE(form.ShowModal(), 5);
}

void FormTest::showModalWhileModalReturnsAtOnce()
{
    TForm form;
    // Starts at a value other than mrNone, so the last check proves that the inner call returned
    // and what it returned.
    TModalResult nested = -1;
    QTimer::singleShot(0, &form, [&] {
        nested = form.ShowModal();
        form.SetModalResult(mrOk);
    });
    QCOMPARE(form.ShowModal(), mrOk);
    QCOMPARE(nested, mrNone);
}

void FormTest::formFreedWhileModalEndsTheLoop()
{
    auto *form = new TForm;
    // On the heap because the callback deletes the form while its own ShowModal is still on the
    // stack; after that the test uses the returned value and not the pointer.
    QTimer::singleShot(0, [form] { delete form; });
    QCOMPARE(form->ShowModal(), mrCancel);
}

void FormTest::finishLoadingRunsLoadedOnceAfterTheParts()
{
    LoadLog log;
    LoggingForm form(log);
    new LoggingPart(&form, log, "first");
    new LoggingPart(&form, log, "second");
    form.FinishLoading();
    // The second call must add nothing: the log holds three entries, not six.
    form.FinishLoading();
    QCOMPARE(log.Entries, (QStringList{"first", "second", "form"}));
}

void FormTest::paintsColorThenOnPaint()
{
    TForm form;
    form.resize(20, 10);
    form.SetColor(clRed);
    form.OnPaint = [&form](TObject *sender) {
        QCOMPARE(sender, static_cast<TObject *>(&form));
        form.Canvas().Pen = {clBlue, psSolid};
        // Pen and brush share the colour, so the outline is as blue as the inside and the corner
        // pixels can be compared.
        form.Canvas().Brush = {clBlue, bsSolid};
        form.Canvas().Rectangle(2, 3, 6, 5);
    };
    const QImage picture = form.grab().toImage();
    QCOMPARE(picture.size(), QSize(20, 10));
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(19, 9), QColor(Qt::red));
    QCOMPARE(picture.pixelColor(2, 3), QColor(Qt::blue));
    // Right and bottom are exclusive: Rectangle(2, 3, 6, 5) covers columns 2 to 5 and rows 3 to 4,
    // so (5, 4) is its last blue pixel and (6, 4) is red again.
    QCOMPARE(picture.pixelColor(5, 4), QColor(Qt::blue));
    QCOMPARE(picture.pixelColor(6, 4), QColor(Qt::red));
}

void FormTest::parentFormOfAWidget()
{
    TForm form;
    auto *inner = new QWidget(&form);
    auto *innermost = new QWidget(inner);
    QCOMPARE(TForm::ParentForm(innermost), &form);
    QCOMPARE(TForm::ParentForm(&form), &form);
    QWidget plain;
    // A chain of parents that ends without a TForm gives null, as does a null widget.
    QCOMPARE(TForm::ParentForm(&plain), nullptr);
    QCOMPARE(TForm::ParentForm(nullptr), nullptr);
}

QTEST_MAIN(FormTest)
#include "tst_Form.moc"
