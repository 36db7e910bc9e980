#pragma once

#include "Bitmap.h"
#include "Color.h"
#include "Mouse.h"
#include "Object.h"
#include "Rect.h"
#include "Timer.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TDateTime;
class QDateTime;

// A dot-matrix LCD panel: PointsX by PointsY square dots, lit or unlit, on a background colour.
// Text becomes dot columns through a table of 256 proportional 8 x 8 glyphs indexed by the
// Windows-1251 code. The display shows a fixed text, a clock rewritten on every whole second, or a
// running string scrolling from right to left. Everything is drawn into an off-screen bitmap
// that reaches the screen in one copy.
class TQor_LCD : public QWidget, public TObject
{
    Q_OBJECT
public:
    // The dots of a laid-out text, one byte per dot (1 lit): rows 1 to 8 from the top, columns
    // -255 to 2,600. Dots outside that range read as unlit and cannot be written.
    class TTextMatrix
    {
    public:
        static constexpr int Rows = 8;
        static constexpr int FirstColumn = -255;
        static constexpr int LastColumn = 2600;
        // A layout clears and writes columns up to here; longer texts are cut at it.
        static constexpr int LastLaidColumn = 2048;

        std::uint8_t At(int row, int column) const;
        void Set(int row, int column, std::uint8_t dot);
        // Unlights every dot from FirstColumn to LastLaidColumn.
        void Clear();

    private:
        static bool contains(int row, int column);
        std::array<std::array<std::uint8_t, LastColumn - FirstColumn + 1>, Rows> m_dots{};
    };

    static constexpr int GlyphCount = 256;
    static constexpr int GlyphFileRecord = 64;
    static constexpr int ClockInterval = 1000;
    static constexpr int RunStartInterval = 20;

    explicit TQor_LCD(QWidget *owner = nullptr);
    ~TQor_LCD() override;

    int PointsX() const { return m_pointsX; }
    void SetPointsX(int pointsX);
    int PointsY() const { return m_pointsY; }
    void SetPointsY(int pointsY);
    TColor ColorActive() const { return m_colorActive; }
    void SetColorActive(TColor color);
    TColor ColorNonActive() const { return m_colorNonActive; }
    void SetColorNonActive(TColor color);
    TColor ColorBackGround() const { return m_colorBackGround; }
    void SetColorBackGround(TColor color);
    const std::string &FontFileName() const { return m_fontFileName; }
    // Replaces glyphs with the 64-byte records of a file; see the .cpp for which records count.
    void SetFontFileName(const std::string &fileName);
    const std::string &SimpleString() const { return m_simpleString; }
    // Shows the text at once, even when it equals the one shown.
    void SetSimpleString(const std::string &text);
    bool ClockEnabled() const { return m_clockEnabled; }
    void SetClockEnabled(bool enabled);
    const std::string &Slot() const { return m_slot; }
    // A non-empty text starts a running string (over any run in progress); an empty one is only
    // stored.
    void SetSlot(const std::string &text);
    std::uint32_t RunStringSpeed() const { return m_runStringSpeed; }
    void SetRunStringSpeed(std::uint32_t milliseconds);
    bool RunStringTimerEnabled() const { return m_runStringTimerEnabled; }
    // Pauses (false) and resumes (true) the running string.
    void SetRunStringTimerEnabled(bool enabled);
    bool English() const { return m_english; }
    void SetEnglish(bool english) { m_english = english; }

    // Raised when a running string has left the display.
    TNotifyEvent OnFinish;
    TMouseMoveEvent OnMouseMove;

    // The glyph text of a code: one empty column for a space, else the table entry (maybe empty).
    std::string_view GlyphOf(unsigned char code) const;
    TColor DotColor(std::uint8_t state) const;
    // Lays a text into the matrix from column 1 and returns the column after the last one written.
    int LayoutText(std::string_view text, TTextMatrix &matrix) const;
    // Draws every dot from the matrix, matrix column First at the left edge.
    void DrawColumns(const TTextMatrix &matrix, int first);
    // Redraws the off-screen image as an empty display.
    void PaintBlank(TColor back, TColor dot);
    // Brings what changed in the off-screen image to the screen.
    void Paint();

    // The clock text for a moment: " hh:mm*ddWd", with two spaces for the colon when not Blink.
    static std::string ClockText(const TDateTime &now, bool blink, bool english);
    // One clock tick now, then a redraw of the fixed text: the clock without waiting a second.
    void UpdateClock();
    void StartRunString(std::string_view text);
    virtual void ClockTick(TObject *sender);
    virtual void RunStringStep(TObject *sender);

    // The pixels of dot (column, row): a 2 x 2 square at a 3-pixel pitch, 1 pixel in.
    static TRect DotRect(int column, int row);

    const TBitmap &Buffer() const { return m_buffer; }
    TTimer &ClockTimer() { return *m_clockTimer; }
    const TTimer &ClockTimer() const { return *m_clockTimer; }
    TTimer &RunTimer() { return *m_runTimer; }
    const TTimer &RunTimer() const { return *m_runTimer; }
    int RunPos() const { return m_runPos; }
    int RunEnd() const { return m_runEnd; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    static int dotsWithinLimits(int points);
    void resizeDisplay();
    void blankAndShow();
    void fillDot(int column, int row, TColor color);
    void loadGlyphs(const std::string &fileName);
    void logMinuteTurn(const QDateTime &moment, const TDateTime &now);

    int m_pointsX = 100;
    int m_pointsY = 8;
    TColor m_colorActive = clRed;
    TColor m_colorNonActive = clBlue;
    TColor m_colorBackGround = clBlack;
    std::string m_fontFileName;
    std::string m_simpleString;
    bool m_clockEnabled = false;
    std::string m_slot;
    std::uint32_t m_runStringSpeed = 100;
    bool m_runStringTimerEnabled = false;
    bool m_english = false;

    std::array<std::string, GlyphCount> m_glyphs;
    TBitmap m_buffer;
    // The part of the buffer drawn since the last Paint.
    TRect m_changed;
    std::unique_ptr<TTextMatrix> m_runMatrix;
    int m_runPos = 0;
    int m_runEnd = 0;
    // The minute of the day the clock last showed, -1 before it showed any.
    int m_shownMinute = -1;
    std::unique_ptr<TTimer> m_clockTimer;
    std::unique_ptr<TTimer> m_runTimer;
};
