// The LCD's work per timer expiry: one clock tick (a new clock text laid out and drawn) and one
// step of a running string, on the clock strip's 60 x 8 display.

#include "Clock.h"
#include "Qor_LCD.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int StripPointsX = 60;

void BM_ClockTick(benchmark::State &state)
{
    TClock::SetNow(QDateTime(QDate(2026, 12, 15), QTime(7, 30, 15)));
    TQor_LCD lcd;
    lcd.SetPointsX(StripPointsX);
    lcd.SetClockEnabled(true);
    for (auto _ : state)
        lcd.ClockTick(&lcd);
    TClock::UseSystemClock();
}
BENCHMARK(BM_ClockTick);

void BM_RunningStringStep(benchmark::State &state)
{
    const std::string text = "Wake up: the alarm set for 07:30 has come, time to get going";
    TQor_LCD lcd;
    lcd.SetPointsX(StripPointsX);
    lcd.StartRunString(text);
    for (auto _ : state) {
        lcd.RunStringStep(&lcd);
        // The string has left the display: start it over, outside the measured time.
        if (!lcd.RunTimer().Enabled()) {
            state.PauseTiming();
            lcd.StartRunString(text);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RunningStringStep);

} // namespace
