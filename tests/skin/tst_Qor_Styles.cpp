/*
 * Tests the style classes as plain data with change notifications; nothing is painted. A setter
 * stores its value and calls OnChange when the value differs, with SetFont and SetStyler as the
 * exceptions that notify regardless. TQor_CanvasStyle also passes on changes of its BorderStyle
 * under its own name. SetStyler writes a whole set of colours through the other settings, and
 * Apply runs the setters in a fixed order, so what survives depends on whether the setting comes
 * before or after the styler.
 */
#include "Qor_BorderStyle.h"
#include "Qor_CanvasStyle.h"
#include "Qor_GlyphStyle.h"
#include "Qor_InfoStyle.h"

#include <QtTest>
#include <functional>
#include <vector>

namespace {

// Every notification a style sends, by sender.
struct TNotifications
{
    std::vector<TObject *> Senders;
    TNotifyEvent Handler()
    {
        // The callback holds a pointer to this object, which therefore must not move or die while
        // a style can still call it.
        return [this](TObject *sender) { Senders.push_back(sender); };
    }
    int Count() const { return static_cast<int>(Senders.size()); }
    // True for an empty list as well, so a write without notifications counts as 0 and not as a
    // wrong sender.
    bool AllFrom(TObject *sender) const
    {
        return std::all_of(Senders.begin(), Senders.end(), [sender](TObject *s) { return s == sender; });
    }
};

// Writes a setting of a fresh style that has a callback installed; returns the number of
// notifications, or -1 when one of them came from another sender.
using TSettingWrite = std::function<int()>;

// Wraps a write so that the table can store it now and the test can run it later. The style type
// is fixed by the template argument and hidden behind TSettingWrite, which lets info, glyph and
// canvas styles share one table.
template <typename TStyle> TSettingWrite writing(std::function<void(TStyle &)> write)
{
    return [write] {
        // Created on each call, so a row starts from the defaults and no write can affect another
        // row.
        TStyle style;
        TNotifications notifications;
        style.OnChange = notifications.Handler();
        write(style);
        return notifications.AllFrom(&style) ? notifications.Count() : -1;
    };
}

// The five colours of one preset. The rows below fill it by position, so the order of the fields
// must not change without them.
struct TPresetRow
{
    TColor Color;
    TColor ColorTo;
    TColor ColorMirror;
    TColor ColorMirrorTo;
    TColor BorderColor;
};

} // namespace

// Lets the test tables use both types as columns.
Q_DECLARE_METATYPE(TSettingWrite)
Q_DECLARE_METATYPE(TQor_Styler)

class tst_Qor_Styles : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void writes_data();
    void writes();
    void fontIsCopiedAndAlwaysNotifies();
    void presets_data();
    void presets();
    void presetNotifications();
    void presetKeepsGeometryAndFrameSides();
    void customPresetOnlyNotifies();
    void presetIsOnlyARecord();
    void borderChangeComesFromTheCanvasStyle();
    void applyRunsTheSettersInDeclarationOrder();
    void outOfRangePresetAppliesNothing();
};

void tst_Qor_Styles::defaults()
{
    // Declared const, so the checks can use only the read access of the styles.
    const TQor_InfoStyle info;
    QCOMPARE(info.Text(), std::string("Information text"));
    QVERIFY(info.Visible());
    QCOMPARE(info.Margin(), 0);
    QCOMPARE(info.Position(), ipCenter);
    QVERIFY(info.Font() == TFont());
    QVERIFY(!info.Collapse());

    const TQor_GlyphStyle glyph;
    QVERIFY(glyph.Visible());
    QCOMPARE(glyph.Position(), gpCenter);
    QCOMPARE(glyph.Margin(), 0);

    const TQor_CanvasStyle canvas;
    // Ties the defaults of the value struct to those of a fresh style. The checks that follow pin
    // the actual values, which equality alone would not: both could change together.
    QVERIFY(canvas.Values() == TQor_CanvasStyleValues{});
    const TQor_CanvasStyleValues values = canvas.Values();
    QCOMPARE(values.Color, clBlack);
    QCOMPARE(values.ColorTo, clBlack);
    QCOMPARE(values.ColorMirror, clBlack);
    QCOMPARE(values.ColorMirrorTo, clBlack);
    QCOMPARE(values.Gradient, gNone);
    QCOMPARE(values.Styler, sCustom);
    QVERIFY(!values.Rounded);
    QCOMPARE(values.Ellipse, 0);
    const TQor_BorderStyleValues border = canvas.BorderStyle().Values();
    QVERIFY(border.Top && border.Bottom && border.Left && border.Right && border.Visible);
    QCOMPARE(border.Color, clBlack);
    QCOMPARE(border.Width, 1);
}

// Each row writes one setting twice: a new value notifies once, the same value again not at all.
void tst_Qor_Styles::writes_data()
{
    QTest::addColumn<TSettingWrite>("write");
    QTest::addColumn<int>("expected");

    // Returns a generic callable, so the same helper serves the three style types. The expected 1
    // then covers two rules at once: the first call notifies, the second does not. A setter that
    // notified regardless would give 2.
    auto twice = [](auto set) {
        return [set](auto &style) {
            set(style);
            set(style);
        };
    };
    using Info = TQor_InfoStyle;
    using Glyph = TQor_GlyphStyle;
    using Canvas = TQor_CanvasStyle;

    // The values written in these rows must differ from the defaults checked in defaults(), or the
    // first write would not notify either.
    QTest::newRow("InfoStyle.Text") << writing<Info>(twice([](Info &s) { s.SetText("Alarm"); })) << 1;
    QTest::newRow("InfoStyle.Visible") << writing<Info>(twice([](Info &s) { s.SetVisible(false); })) << 1;
    QTest::newRow("InfoStyle.Margin") << writing<Info>(twice([](Info &s) { s.SetMargin(6); })) << 1;
    QTest::newRow("InfoStyle.Position")
        << writing<Info>(twice([](Info &s) { s.SetPosition(ipBottom); })) << 1;
    QTest::newRow("InfoStyle.Collapse") << writing<Info>(twice([](Info &s) { s.SetCollapse(true); })) << 1;
    // A single write of the default value to a fresh style must stay silent.
    QTest::newRow("InfoStyle.Text unchanged")
        << writing<Info>([](Info &s) { s.SetText("Information text"); }) << 0;
    QTest::newRow("GlyphStyle.Visible") << writing<Glyph>(twice([](Glyph &s) { s.SetVisible(false); })) << 1;
    QTest::newRow("GlyphStyle.Position")
        << writing<Glyph>(twice([](Glyph &s) { s.SetPosition(gpLeft); })) << 1;
    QTest::newRow("GlyphStyle.Margin") << writing<Glyph>(twice([](Glyph &s) { s.SetMargin(3); })) << 1;
    QTest::newRow("GlyphStyle.Position unchanged")
        << writing<Glyph>([](Glyph &s) { s.SetPosition(gpCenter); }) << 0;
    QTest::newRow("CanvasStyle.Color") << writing<Canvas>(twice([](Canvas &s) { s.SetColor(clRed); })) << 1;
    // clNone counts as a value like the others: moving from clBlack to it is a change.
    QTest::newRow("CanvasStyle.ColorTo")
        << writing<Canvas>(twice([](Canvas &s) { s.SetColorTo(clNone); })) << 1;
    QTest::newRow("CanvasStyle.ColorMirror")
        << writing<Canvas>(twice([](Canvas &s) { s.SetColorMirror(clBtnFace); })) << 1;
    QTest::newRow("CanvasStyle.ColorMirrorTo")
        << writing<Canvas>(twice([](Canvas &s) { s.SetColorMirrorTo(1); })) << 1;
    QTest::newRow("CanvasStyle.Gradient")
        << writing<Canvas>(twice([](Canvas &s) { s.SetGradient(gVistaHorizontal); })) << 1;
    QTest::newRow("CanvasStyle.Rounded")
        << writing<Canvas>(twice([](Canvas &s) { s.SetRounded(true); })) << 1;
    QTest::newRow("CanvasStyle.Ellipse") << writing<Canvas>(twice([](Canvas &s) { s.SetEllipse(10); })) << 1;
    QTest::newRow("CanvasStyle.Color unchanged")
        << writing<Canvas>([](Canvas &s) { s.SetColor(clBlack); }) << 0;
    // Frame settings are written through the canvas style that owns them. The sender must be that
    // canvas style; a notification naming the BorderStyle itself would turn the result into -1.
    QTest::newRow("BorderStyle.Top") << writing<Canvas>(twice([](Canvas &s) {
        s.BorderStyle().SetTop(false);
    })) << 1;
    QTest::newRow("BorderStyle.Bottom")
        << writing<Canvas>(twice([](Canvas &s) { s.BorderStyle().SetBottom(false); })) << 1;
    QTest::newRow("BorderStyle.Left")
        << writing<Canvas>(twice([](Canvas &s) { s.BorderStyle().SetLeft(false); })) << 1;
    QTest::newRow("BorderStyle.Right")
        << writing<Canvas>(twice([](Canvas &s) { s.BorderStyle().SetRight(false); })) << 1;
    QTest::newRow("BorderStyle.Color")
        << writing<Canvas>(twice([](Canvas &s) { s.BorderStyle().SetColor(8289999); })) << 1;
    QTest::newRow("BorderStyle.Visible")
        << writing<Canvas>(twice([](Canvas &s) { s.BorderStyle().SetVisible(false); })) << 1;
    QTest::newRow("BorderStyle.Width")
        << writing<Canvas>(twice([](Canvas &s) { s.BorderStyle().SetWidth(2); })) << 1;
    QTest::newRow("BorderStyle.Visible unchanged")
        << writing<Canvas>([](Canvas &s) { s.BorderStyle().SetVisible(true); }) << 0;
}

void tst_Qor_Styles::writes()
{
    QFETCH(TSettingWrite, write);
    QFETCH(int, expected);
    QCOMPARE(write(), expected);
}

void tst_Qor_Styles::fontIsCopiedAndAlwaysNotifies()
{
    TQor_InfoStyle info;
    TNotifications notifications;
    info.OnChange = notifications.Handler();
    TFont font;
    font.Name = "Courier New";
    font.Height = -13;
    font.Bold = true;
    info.SetFont(font);
    // The same font again still notifies, unlike the other settings of TQor_InfoStyle, hence the
    // count of 2.
    info.SetFont(font);
    QCOMPARE(notifications.Count(), 2);
    QVERIFY(info.Font() == font);

    // Changing the caller's font afterwards must not reach the style, which holds its own copy.
    font.Italic = true;
    QVERIFY(!info.Font().Italic);
    // Font() gives access to the stored font itself, but a change made this way is not reported.
    // Code that needs the notification has to use SetFont.
    info.Font().Name = "Tahoma";
    QCOMPARE(notifications.Count(), 2);
}

void tst_Qor_Styles::presets_data()
{
    QTest::addColumn<TQor_Styler>("styler");
    QTest::addColumn<TColor>("color");
    QTest::addColumn<TColor>("colorTo");
    QTest::addColumn<TColor>("colorMirror");
    QTest::addColumn<TColor>("colorMirrorTo");
    QTest::addColumn<TColor>("borderColor");

    // Spreads the struct over the columns in the order in which they were added above.
    auto row = [](const char *name, TQor_Styler styler, TPresetRow colors) {
        QTest::newRow(name) << styler << colors.Color << colors.ColorTo << colors.ColorMirror
                            << colors.ColorMirrorTo << colors.BorderColor;
    };
    // The XP presets have no mirror colours. With clNone there, a mirrored gradient chosen later
    // is painted as one plain gradient from Color to ColorTo.
    row("sSimplePanelXP", sSimplePanelXP, {15724527, 13160660, clNone, clNone, 8421504});
    row("sSimplePanelVista", sSimplePanelVista, {16445929, 15587527, 15587527, 16773863, 12164479});
    row("sClientButtonXP", sClientButtonXP, {15724527, 13160660, clNone, clNone, 8421504});
    // Holds the same colours as sSimplePanelVista; presetNotifications relies on this.
    row("sClientButtonVista", sClientButtonVista, {16445929, 15587527, 15587527, 16773863, 12164479});
    row("sMouseButtonXP", sMouseButtonXP, {15717318, 15717318, clNone, clNone, 14194036});
    row("sMouseButtonVista", sMouseButtonVista, {13432063, 9556223, 9556223, 13432063, 7293771});
    row("sPressButtonXP", sPressButtonXP, {11184810, 15724527, clNone, clNone, 14194036});
    row("sPressButtonVista", sPressButtonVista, {5149182, 9556991, 9556991, 5149182, 7293771});
    row("sClientCloseVista", sClientCloseVista, {10591713, 7433697, 7433697, 10591713, 0});
    row("sMouseCloseVista", sMouseCloseVista, {6081009, 33258, 33258, 6081009, 0});
    // Differs from sSimplePanelVista only in the frame colour, which presetNotifications also
    // relies on.
    row("sClientVesk", sClientVesk, {16445929, 15587527, 15587527, 16773863, 15583415});
    row("sMouseVesk", sMouseVesk, {13432063, 9556223, 9556223, 13432063, 9552095});
    row("sClientKorrin", sClientKorrin, {15004132, 11852468, 11852468, 15004132, 10407838});
    row("sClientAlmet", sClientAlmet, {15201020, 11656951, 11656951, 15201020, 11654135});
    row("sClientAlert", sClientAlert, {13816552, 9671636, 9671636, 13816552, 8289999});
}

// A preset sets its colours, shows the frame and chooses gVertical, whatever the style held.
void tst_Qor_Styles::presets()
{
    QFETCH(TQor_Styler, styler);
    QFETCH(TColor, color);
    QFETCH(TColor, colorTo);
    QFETCH(TColor, colorMirror);
    QFETCH(TColor, colorMirrorTo);
    QFETCH(TColor, borderColor);

    TQor_CanvasStyle style;
    // Both settings start at the opposite of what a preset chooses, so the checks below fail if
    // the preset leaves them alone.
    style.SetGradient(gVistaHorizontal);
    style.BorderStyle().SetVisible(false);
    style.SetStyler(styler);

    QCOMPARE(style.Styler(), styler);
    QCOMPARE(style.Color(), color);
    QCOMPARE(style.ColorTo(), colorTo);
    QCOMPARE(style.ColorMirror(), colorMirror);
    QCOMPARE(style.ColorMirrorTo(), colorMirrorTo);
    QCOMPARE(style.BorderStyle().Color(), borderColor);
    QVERIFY(style.BorderStyle().Visible());
    QCOMPARE(style.Gradient(), gVertical);
}

void tst_Qor_Styles::presetNotifications()
{
    TQor_CanvasStyle style;
    TNotifications notifications;
    style.OnChange = notifications.Handler();

    // Four colours, the frame colour (the frame is already visible), the gradient, the end.
    style.SetStyler(sSimplePanelVista);
    // 4 + 1 + 1 + 1. A fresh style holds clBlack and gNone, so each of these writes is a real
    // change, while SetVisible(true) finds the frame visible and stays silent.
    QCOMPARE(notifications.Count(), 7);
    QVERIFY(notifications.AllFrom(&style));

    // Already held in full: only the final notification.
    style.SetStyler(sClientButtonVista);
    // The closing notification comes even though no value but the recorded preset changed, so a
    // count of 0 cannot be expected from SetStyler.
    QCOMPARE(notifications.Count(), 8);

    // Only the frame colour differs.
    style.SetStyler(sClientVesk);
    // One for the frame colour and one at the end, on top of 8.
    QCOMPARE(notifications.Count(), 10);
}

void tst_Qor_Styles::presetKeepsGeometryAndFrameSides()
{
    TQor_CanvasStyle style;
    // Moves the settings a preset must not touch away from their defaults; a reset to the defaults
    // would show as well.
    style.SetRounded(true);
    style.SetEllipse(10);
    style.BorderStyle().SetTop(false);
    style.BorderStyle().SetRight(false);
    style.BorderStyle().SetWidth(2);
    style.SetStyler(sClientAlert);
    QVERIFY(style.Rounded());
    QCOMPARE(style.Ellipse(), 10);
    QVERIFY(!style.BorderStyle().Top());
    // Bottom and Left were not written, so they still hold their default of true.
    QVERIFY(style.BorderStyle().Bottom());
    QVERIFY(style.BorderStyle().Left());
    QVERIFY(!style.BorderStyle().Right());
    QCOMPARE(style.BorderStyle().Width(), 2);
}

void tst_Qor_Styles::customPresetOnlyNotifies()
{
    TQor_CanvasStyle style;
    // Starts from a real preset with a different gradient, so that clearing the colours or falling
    // back to gNone or gVertical would be seen.
    style.SetStyler(sMouseButtonVista);
    style.SetGradient(gVistaHorizontal);
    const TQor_CanvasStyleValues before = style.Values();
    TNotifications notifications;
    style.OnChange = notifications.Handler();

    style.SetStyler(sCustom);

    QCOMPARE(notifications.Count(), 1);
    TQor_CanvasStyleValues expected = before;
    // The recorded preset is the one field that changes, from sMouseButtonVista to sCustom.
    expected.Styler = sCustom;
    QVERIFY(style.Values() == expected);
    QCOMPARE(style.Gradient(), gVistaHorizontal);
}

// Styler records the preset applied last and never re-applies it.
void tst_Qor_Styles::presetIsOnlyARecord()
{
    TQor_CanvasStyle style;
    style.SetStyler(sMouseButtonVista);
    style.SetColorTo(clRed);
    style.SetGradient(gVistaVertical);
    // The record no longer describes the colours held. Passing such values to Apply would run the
    // preset again and lose the red ColorTo, as applyRunsTheSettersInDeclarationOrder shows.
    QCOMPARE(style.Styler(), sMouseButtonVista);
    QCOMPARE(style.ColorTo(), clRed);
    QCOMPARE(style.Gradient(), gVistaVertical);
}

void tst_Qor_Styles::borderChangeComesFromTheCanvasStyle()
{
    TQor_CanvasStyle style;
    TNotifications notifications;
    style.OnChange = notifications.Handler();
    style.BorderStyle().SetWidth(2);
    QCOMPARE(notifications.Count(), 1);
    // A listener sees the canvas style as sender and cannot tell from it that the frame changed.
    QCOMPARE(notifications.Senders.front(), static_cast<TObject *>(&style));

    // Without a callback of its owner the canvas style changes silently.
    style.OnChange = nullptr;
    style.BorderStyle().SetColor(clRed);
    QCOMPARE(style.BorderStyle().Color(), clRed);
}

// A stored Styler overrides the colours, frame visibility, frame colour and gradient stored
// before it; Rounded and Ellipse come after it and stay.
void tst_Qor_Styles::applyRunsTheSettersInDeclarationOrder()
{
    TQor_CanvasStyleValues stored;
    stored.Color = clRed;
    stored.ColorTo = clBlue;
    stored.ColorMirror = clLime;
    stored.ColorMirrorTo = clWhite;
    // Top, Bottom, Left, Right, Color, Visible, Width. The sides and the width survive the preset;
    // Color and Visible do not.
    stored.BorderStyle = {false, true, true, false, clGray, false, 2};
    stored.Gradient = gVistaHorizontal;
    stored.Styler = sClientKorrin;
    stored.Rounded = true;
    stored.Ellipse = 10;

    TQor_CanvasStyle style;
    style.Apply(stored);

    // Start from what was stored and replace only what sClientKorrin sets; its numbers are those
    // of its row in presets_data. Gradient falls back to gVertical although gVistaHorizontal was
    // stored.
    TQor_CanvasStyleValues expected = stored;
    expected.Color = 15004132;
    expected.ColorTo = 11852468;
    expected.ColorMirror = 11852468;
    expected.ColorMirrorTo = 15004132;
    expected.BorderStyle.Visible = true;
    expected.BorderStyle.Color = 10407838;
    expected.Gradient = gVertical;
    QVERIFY(style.Values() == expected);

    // A custom table keeps everything it stores.
    stored.Styler = sCustom;
    // Applied to the same object, so the preset values from the first call must be overwritten in
    // full, including the frame that is hidden again.
    style.Apply(stored);
    QVERIFY(style.Values() == stored);
}

void tst_Qor_Styles::outOfRangePresetAppliesNothing()
{
    TQor_CanvasStyle style;
    TNotifications notifications;
    style.OnChange = notifications.Handler();
    // 16 selects none of the presets. The closing notification is sent all the same, while the
    // colours and the gradient keep their defaults.
    style.SetStyler(static_cast<TQor_Styler>(16));
    QCOMPARE(notifications.Count(), 1);
    QCOMPARE(style.Color(), clBlack);
    QCOMPARE(style.Gradient(), gNone);
}

// The styles are plain objects, so the tests run without an application object.
QTEST_APPLESS_MAIN(tst_Qor_Styles)
#include "tst_Qor_Styles.moc"
