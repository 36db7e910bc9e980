/*
 * Checks what assistive technology is told about skin buttons and what its press action does. Each
 * row of roleStateAndName carries a function that builds one widget, so a single test body can ask
 * Qt's accessibility layer for role, checked state, name and actions and compare them with the
 * row. pressActionClicks goes the other way, from the action to OnClick and the window's modal
 * result, and needs the event loop to run before the click counts.
 */
#include "Hint.h"
#include "Qor_Button.h"
#include "Qor_ColumnPanel.h"
#include "Qor_Panel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using TSetUp = std::function<QWidget *(QWidget *parent)>;

QAccessibleInterface *accessibleOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

} // namespace

Q_DECLARE_METATYPE(TSetUp)

class tst_Qor_AccessibleButton : public QObject
{
    Q_OBJECT

private slots:
    void roleStateAndName_data();
    void roleStateAndName();
    void pressActionClicks_data();
    void pressActionClicks();
};

void tst_Qor_AccessibleButton::roleStateAndName_data()
{
    QTest::addColumn<TSetUp>("setUp");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("name");

    QTest::newRow("caption") << TSetUp([](QWidget *parent) {
        auto *button = new TQor_Button(parent);
        button->InfoStyle().SetText("Close");
        return button;
    }) << int(QAccessible::Button)
                             << false << "Close";
    QTest::newRow("figure named by its hint") << TSetUp([](QWidget *parent) {
        auto *button = new TQor_Button(parent);
        button->SetButtonType(btClose);
        button->InfoStyle().SetVisible(false);
        THint::Set(*button, "Delete alarm");
        return button;
    }) << int(QAccessible::Button) << false << "Delete alarm";
    // The caption is left at its default, so the row has both texts to choose from, and the hint
    // wins.
    QTest::newRow("hint before caption") << TSetUp([](QWidget *parent) {
        auto *button = new TQor_Button(parent);
        THint::Set(*button, "Hide");
        return button;
    }) << int(QAccessible::Button) << false
                                         << "Hide";
    // The check figure alone does not make a check box: without SetCheckable the role stays Button
    // and checked stays false.
    QTest::newRow("check mark that is no switch") << TSetUp([](QWidget *parent) {
        auto *button = new TQor_Button(parent);
        button->SetButtonType(btCheck);
        THint::Set(*button, "Save alarm");
        return button;
    }) << int(QAccessible::Button) << false << "Save alarm";
    QTest::newRow("switch on") << TSetUp([](QWidget *parent) {
        auto *button = new TQor_Button(parent);
        button->SetCheckable(true);
        button->SetButtonType(btCheck);
        THint::Set(*button, "Switch alarm off");
        return button;
    }) << int(QAccessible::CheckBox)
                               << true << "Switch alarm off";
    // Checkable makes the role, the figure makes the state: btNone here reads as unchecked,
    // btCheck in the row before as checked.
    QTest::newRow("switch off") << TSetUp([](QWidget *parent) {
        auto *button = new TQor_Button(parent);
        button->SetCheckable(true);
        button->SetButtonType(btNone);
        THint::Set(*button, "Switch alarm on");
        return button;
    }) << int(QAccessible::CheckBox)
                                << false << "Switch alarm on";
    QTest::newRow("column button") << TSetUp([](QWidget *parent) {
        auto *button = new TQor_ColumnPanel(parent);
        THint::Set(*button, "Edit alarm");
        return button;
    }) << int(QAccessible::Button) << false
                                   << "Edit alarm";
}

void tst_Qor_AccessibleButton::roleStateAndName()
{
    QFETCH(TSetUp, setUp);
    QWidget window;
    // The window is on the stack and is the parent, so it deletes the widget at the end. It is
    // never shown, as the interface can be asked without that.
    QAccessibleInterface *accessible = accessibleOf(setUp(&window));
    QVERIFY(accessible);
    QTEST(int(accessible->role()), "role");
    QTEST(bool(accessible->state().checked), "checked");
    QTEST(accessible->text(QAccessible::Name), "name");
    // A switch, too, offers the press action and no separate toggle.
    QCOMPARE(accessible->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
}

void tst_Qor_AccessibleButton::pressActionClicks_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("clicks");

    QTest::newRow("enabled") << true << 1;
    QTest::newRow("disabled") << false << 0;
}

// The press runs once the caller has its answer, and does what a click does: the window takes
// the button's result first.
void tst_Qor_AccessibleButton::pressActionClicks()
{
    QFETCH(bool, enabled);
    TForm window;
    auto *button = new TQor_Button(&window);
    button->SetModalResult(mrOk);
    button->setEnabled(enabled);
    int clicks = 0;
    button->OnClick = [&](TObject *) { ++clicks; };
    QAccessibleActionInterface *actions = accessibleOf(button)->actionInterface();
    // A disabled button offers no action, yet doAction is still called below to show that a press
    // asked for anyway has no effect.
    QCOMPARE(actions->actionNames().isEmpty(), !enabled);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Still zero straight after doAction, because the click is deferred; QTRY_COMPARE then runs
    // the event loop until the count fits or its time is up.
    QCOMPARE(clicks, 0);
    QTRY_COMPARE(clicks, enabled ? 1 : 0);
    QCOMPARE(window.ModalResult(), enabled ? mrOk : mrNone);
}

QTEST_MAIN(tst_Qor_AccessibleButton)
#include "tst_Qor_AccessibleButton.moc"
