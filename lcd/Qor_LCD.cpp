/*
 * Text is laid out as dot columns in a TTextMatrix, DrawColumns paints a window of that matrix
 * into the off-screen bitmap, and Paint asks Qt to repaint the rectangle that changed. The clock
 * timer rewrites the fixed text, and the run timer moves the window along m_runMatrix by one
 * column a step. While the run timer is enabled a clock tick does nothing; the last step of a run
 * stops that timer and starts the clock timer.
 */
#include "Qor_LCD.h"

#include "Clock.h"
#include "Cp1251.h"
#include "Qor_LCDGlyphs.h"
#include "SystemLog.h"
#include "WidgetCanvas.h"

#include <QFile>
#include <QMouseEvent>
#include <algorithm>
#include <limits>

namespace {

constexpr int DotPitch = 3;
constexpr int DotSize = 2;
// Far beyond any display; keeps the pixel arithmetic and the bitmap within bounds.
constexpr int MaxPoints = 4096;
constexpr std::string_view EmptyColumn = "00000000";
constexpr int ColumnLength = 8;

// The added pixel closes the grid with a gap at the far edge: 100 dots take 301 pixels, 8 dots
// take 25.
int pixelsFor(int points)
{
    return DotPitch * points + 1;
}

// An empty rectangle is left out, so that its coordinates cannot stretch the result.
TRect unite(const TRect &a, const TRect &b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

// The texts grow by appending: putting a literal in front of a temporary string makes GCC 12's
// optimiser warn (-Wrestrict) about an overlapping copy that cannot happen.
std::string twoDigits(int value)
{
    std::string digits = value < 10 ? "0" : "";
    digits += std::to_string(value);
    return digits;
}

std::string_view weekdayName(int dayOfWeek, bool english)
{
    static constexpr std::array<std::string_view, 7> englishNames = {"Su", "Mo", "Tu", "We",
                                                                     "Th", "Fr", "Sa"};
    // Windows-1251: Вс Пн Вт Ср Чт Пт Сб.
    static constexpr std::array<std::string_view, 7> russianNames = {
        "\xC2\xF1", "\xCF\xED", "\xC2\xF2", "\xD1\xF0", "\xD7\xF2", "\xCF\xF2", "\xD1\xE1"};
    // Day 1 is Sunday and 7 Saturday; a value outside that range takes the nearer end instead of
    // reading past the table.
    const int index = std::clamp(dayOfWeek, 1, 7) - 1;
    return english ? englishNames[index] : russianNames[index];
}

} // namespace

bool TQor_LCD::TTextMatrix::contains(int row, int column)
{
    return row >= 1 && row <= Rows && column >= FirstColumn && column <= LastColumn;
}

std::uint8_t TQor_LCD::TTextMatrix::At(int row, int column) const
{
    // Rows count from 1 and columns from FirstColumn, so column -255 is index 0 and column 1 is
    // index 256.
    return contains(row, column) ? m_dots[row - 1][column - FirstColumn] : 0;
}

void TQor_LCD::TTextMatrix::Set(int row, int column, std::uint8_t dot)
{
    if (contains(row, column))
        m_dots[row - 1][column - FirstColumn] = dot;
}

// Columns 2,049 to 2,600 keep whatever Set put there; LayoutText never writes them.
void TQor_LCD::TTextMatrix::Clear()
{
    for (auto &row : m_dots)
        std::fill(row.begin(), row.begin() + (LastLaidColumn - FirstColumn + 1), 0);
}

TQor_LCD::TQor_LCD(QWidget *owner) : QWidget(owner), m_runMatrix(std::make_unique<TTextMatrix>())
{
    // The buffer covers every pixel: no background erase, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    resizeDisplay();
    PaintBlank(m_colorBackGround, m_colorNonActive);

    m_clockTimer = std::make_unique<TTimer>();
    m_clockTimer->SetEnabled(false);
    m_clockTimer->SetInterval(ClockInterval);
    // The minute turns with the wall clock's, not up to a second after it.
    m_clockTimer->SetAligned(true);
    m_clockTimer->SetOnTimer([this](TObject *sender) { ClockTick(sender); });
    m_runTimer = std::make_unique<TTimer>();
    m_runTimer->SetEnabled(false);
    m_runTimer->SetInterval(static_cast<int>(m_runStringSpeed));
    m_runTimer->SetOnTimer([this](TObject *sender) { RunStringStep(sender); });

    // The glyphs are copied so that a font file can replace some entries and leave the others
    // built in.
    for (int code = 0; code < GlyphCount; ++code)
        m_glyphs[code] = std::string(BuiltInGlyph(static_cast<unsigned char>(code)));
}

TQor_LCD::~TQor_LCD() = default;

int TQor_LCD::dotsWithinLimits(int points)
{
    return std::clamp(points, 0, MaxPoints);
}

TRect TQor_LCD::DotRect(int column, int row)
{
    const int left = DotPitch * column + 1;
    const int top = DotPitch * row + 1;
    return {left, top, left + DotSize, top + DotSize};
}

void TQor_LCD::SetPointsX(int pointsX)
{
    m_pointsX = dotsWithinLimits(pointsX);
    resizeDisplay();
    blankAndShow();
}

void TQor_LCD::SetPointsY(int pointsY)
{
    m_pointsY = dotsWithinLimits(pointsY);
    resizeDisplay();
    blankAndShow();
}

void TQor_LCD::SetColorActive(TColor color)
{
    m_colorActive = color;
    blankAndShow();
}

void TQor_LCD::SetColorNonActive(TColor color)
{
    m_colorNonActive = color;
    blankAndShow();
}

void TQor_LCD::SetColorBackGround(TColor color)
{
    m_colorBackGround = color;
    blankAndShow();
}

// SetSize leaves the bitmap white, so a caller must follow with PaintBlank.
void TQor_LCD::resizeDisplay()
{
    const int width = pixelsFor(m_pointsX);
    const int height = pixelsFor(m_pointsY);
    m_buffer.SetSize(width, height);
    setFixedSize(width, height);
}

// The text is not redrawn here: all dots stay unlit until the next SetSimpleString, clock tick or
// run step. The full repaint is needed because fillDot never touches the gaps between dots.
void TQor_LCD::blankAndShow()
{
    PaintBlank(m_colorBackGround, m_colorNonActive);
    Paint();
}

// The view points into m_glyphs and must not be kept across a font load, which rewrites the
// entries.
std::string_view TQor_LCD::GlyphOf(unsigned char code) const
{
    if (code == ' ')
        return EmptyColumn;
    return m_glyphs[code];
}

TColor TQor_LCD::DotColor(std::uint8_t state) const
{
    return state == 1 ? m_colorActive : m_colorNonActive;
}

// Glyphs become proportional because their empty columns are dropped, wherever they stand, and one
// blank column follows each character. A glyph with five non-empty columns fills columns 1 to 5,
// gets its blank in 6, and the result is 7. A lone space takes just column 1 and gives 2. A code
// without a glyph also leaves only the blank.
int TQor_LCD::LayoutText(std::string_view text, TTextMatrix &matrix) const
{
    matrix.Clear();
    const int rows = std::min(m_pointsY, TTextMatrix::Rows);
    const auto writeColumn = [&](int column, std::string_view dots) {
        for (int row = 1; row <= rows; ++row)
            matrix.Set(row, column, dots[row - 1] == '1' ? 1 : 0);
    };
    int column = 1;
    for (const unsigned char code : text) {
        const std::string_view glyph = GlyphOf(code);
        // A tail shorter than eight characters is ignored, which keeps dots[row - 1] within the
        // view.
        for (std::size_t at = 0; at + ColumnLength <= glyph.size(); at += ColumnLength) {
            if (column > TTextMatrix::LastLaidColumn)
                return column;
            const std::string_view dots = glyph.substr(at, ColumnLength);
            writeColumn(column, dots);
            // An empty column is written but not kept: the next one overwrites it.
            if (dots != EmptyColumn)
                ++column;
        }
        if (column > TTextMatrix::LastLaidColumn)
            return column;
        writeColumn(column, EmptyColumn);
        ++column;
    }
    return column;
}

// Dots are filled in one colour, so the top-left pixel tells the colour of the whole dot. Skipping
// unchanged dots keeps the rectangle to repaint small.
void TQor_LCD::fillDot(int column, int row, TColor color)
{
    const TRect rect = DotRect(column, row);
    TCanvas &canvas = m_buffer.Canvas();
    if (canvas.Pixel(rect.Left, rect.Top) == ColorToRGB(color))
        return;
    canvas.Brush = {color, bsSolid};
    canvas.FillRect(rect);
    m_changed = unite(m_changed, rect);
}

// Display dots count from 0 and matrix dots from 1: with first 1, the left edge shows matrix
// column 1. Display rows beyond the eighth read as unlit.
void TQor_LCD::DrawColumns(const TTextMatrix &matrix, int first)
{
    for (int row = 0; row < m_pointsY; ++row)
        for (int column = 0; column < m_pointsX; ++column)
            fillDot(column, row, DotColor(matrix.At(row + 1, first + column)));
}

void TQor_LCD::PaintBlank(TColor back, TColor dot)
{
    TCanvas &canvas = m_buffer.Canvas();
    canvas.Brush = {back, bsSolid};
    canvas.FillRect({0, 0, m_buffer.Width(), m_buffer.Height()});
    canvas.Brush = {dot, bsSolid};
    for (int row = 0; row < m_pointsY; ++row)
        for (int column = 0; column < m_pointsX; ++column)
            canvas.FillRect(DotRect(column, row));
    m_changed = {0, 0, m_buffer.Width(), m_buffer.Height()};
}

// update only schedules a paint event, so the copy to the screen happens later, from the event
// loop.
void TQor_LCD::Paint()
{
    if (m_changed.IsEmpty())
        return;
    update(m_changed.Left, m_changed.Top, m_changed.Width(), m_changed.Height());
    m_changed = {};
}

void TQor_LCD::paintEvent(QPaintEvent *)
{
    TWidgetCanvas(this).Draw(0, 0, m_buffer);
}

void TQor_LCD::mouseMoveEvent(QMouseEvent *event)
{
    if (OnMouseMove)
        OnMouseMove(this, event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseMoveEvent(event);
}

void TQor_LCD::SetSimpleString(const std::string &text)
{
    m_simpleString = text;
    // A matrix holds 8 x 2,856 = 22,848 bytes, which the heap allocation keeps off the stack.
    const auto matrix = std::make_unique<TTextMatrix>();
    LayoutText(m_simpleString, *matrix);
    DrawColumns(*matrix, 1);
    Paint();
}

void TQor_LCD::SetClockEnabled(bool enabled)
{
    m_clockEnabled = enabled;
    m_clockTimer->SetEnabled(enabled);
}

// At 09:05 on Monday the 7th the English text is " 09:05*07Mo" with blink and " 09  05*07Mo"
// without. The leading space puts the separator at index 3, where ClockTick looks for it.
std::string TQor_LCD::ClockText(const TDateTime &now, bool blink, bool english)
{
    std::string text = " ";
    text += twoDigits(now.Hour);
    text += blink ? ":" : "  ";
    text += twoDigits(now.Minute);
    text += '*';
    text += twoDigits(now.Day);
    text += weekdayName(now.DayOfWeek, english);
    return text;
}

void TQor_LCD::ClockTick(TObject *)
{
    // The separator blinks: a text that showed the colon has a space as its 4th character.
    const bool blink = m_simpleString.size() >= 4 && m_simpleString[3] == ' ';
    // UpdateClock calls this directly, so the timers are checked here: a running string keeps the
    // display, and a stopped clock writes nothing.
    if (m_runTimer->Enabled() || !m_clockTimer->Enabled())
        return;
    const QDateTime moment = TClock::Current();
    const TDateTime now = TDateTime::FromQDateTime(moment);
    logMinuteTurn(moment, now);
    SetSimpleString(ClockText(now, blink, m_english));
}

// Tells when the shown minute turned by the clock's own instant, which a test under a faked
// clock compares with the minute itself.
void TQor_LCD::logMinuteTurn(const QDateTime &moment, const TDateTime &now)
{
    const int minute = now.Hour * 60 + now.Minute;
    if (minute == m_shownMinute)
        return;
    m_shownMinute = minute;
    qCDebug(lcClock).noquote() << "the clock shows" << moment.toString("HH:mm") << "from"
                               << moment.toString(Qt::ISODateWithMs);
}

// When the tick returns early the fixed text is still drawn again, for example over dots blanked
// by a colour change.
void TQor_LCD::UpdateClock()
{
    ClockTick(this);
    SetSimpleString(m_simpleString);
}

void TQor_LCD::SetSlot(const std::string &text)
{
    m_slot = text;
    if (m_slot.empty())
        return;
    // The clock timer stays off during the run; RunStringStep turns it on at the end.
    m_clockTimer->SetEnabled(false);
    StartRunString(m_slot);
    Paint();
}

void TQor_LCD::StartRunString(std::string_view text)
{
    m_runEnd = LayoutText(text, *m_runMatrix);
    m_runTimer->SetEnabled(true);
    // This replaces an interval set earlier, so SetRunStringSpeed affects a run only when called
    // after its start.
    m_runTimer->SetInterval(RunStartInterval);
    // The run starts with the text just beyond the right edge. With 100 dots the position is -100
    // and matrix columns -99 to 0 show, all unlit; the next step brings column 1 to the right
    // edge.
    m_runPos = -m_pointsX;
    DrawColumns(*m_runMatrix, m_runPos + 1);
    Paint();
}

void TQor_LCD::RunStringStep(TObject *)
{
    ++m_runPos;
    // If the run timer is enabled again after a finished run, its steps end here and draw nothing.
    if (m_runPos >= m_runEnd)
        return;
    DrawColumns(*m_runMatrix, m_runPos + 1);
    Paint();
    // With m_runEnd 7 the last step is at position 6, which puts column 7 at the left edge: the
    // text has gone and the display is blank.
    if (m_runPos < m_runEnd - 1)
        return;
    m_slot.clear();
    m_runTimer->SetEnabled(false);
    m_clockTimer->SetEnabled(true);
    // The handler comes last so that it can start another run; the lines above would otherwise
    // clear that run's slot and stop its timer.
    if (OnFinish)
        OnFinish(this);
}

void TQor_LCD::SetRunStringSpeed(std::uint32_t milliseconds)
{
    m_runStringSpeed = milliseconds;
    // The interval is an int, so a larger value is capped for the timer, while m_runStringSpeed
    // keeps it as given.
    m_runTimer->SetInterval(
        static_cast<int>(std::min<std::uint32_t>(milliseconds, std::numeric_limits<int>::max())));
}

void TQor_LCD::SetRunStringTimerEnabled(bool enabled)
{
    m_runTimer->SetEnabled(enabled);
    m_runStringTimerEnabled = enabled;
}

// A missing file leaves both glyphs and name as they were. Text already on the display keeps its
// old dots until it is laid out again.
void TQor_LCD::SetFontFileName(const std::string &fileName)
{
    if (!QFile::exists(TCp1251::ToUnicode(fileName)))
        return;
    loadGlyphs(fileName);
    m_fontFileName = fileName;
}

// Record i is the glyph of code i. Of a file of N bytes the first (N - 256) div 64 + 1 records
// count (the last three whole records never do), and never more than the table holds: reading
// stops at the smallest size that grants all 256 codes.
void TQor_LCD::loadGlyphs(const std::string &fileName)
{
    constexpr qint64 bytesForAllCodes = qint64{GlyphFileRecord} * (GlyphCount + 3);
    QFile file(TCp1251::ToUnicode(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.read(std::min(file.size(), bytesForAllCodes));
    // A file of 16,384 bytes gives (16,384 - 256) / 64 + 1 = 253 records; 16,576 bytes give all
    // 256. The signed cast matters for short files: an empty one gives -3 and the loop does not
    // run. Codes past the count keep the glyphs they had.
    const int records = std::min((static_cast<int>(bytes.size()) - 256) / GlyphFileRecord + 1, GlyphCount);
    for (int code = 0; code < records; ++code)
        m_glyphs[code].assign(bytes.constData() + code * GlyphFileRecord, GlyphFileRecord);
}
