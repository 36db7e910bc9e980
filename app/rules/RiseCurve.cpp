/*
 * Fixes the number and length of the steps at construction; a level is then found by counting the
 * whole steps passed.
 */
#include "RiseCurve.h"

#include <algorithm>
#include <cmath>

TRiseCurve::TRiseCurve(std::chrono::seconds rise)
{
    if (rise <= std::chrono::seconds::zero())
        return;
    const int fewestSteps = static_cast<int>(std::ceil(-StartDb / MostStepDb));
    // A rise of 2 s has room for 8 steps of 250 ms but needs 12, so each lasts 166 ms.
    m_steps = std::max<int>(fewestSteps, static_cast<int>(TDuration(rise) / LeastStep));
    m_step = TDuration(rise) / m_steps;
}

double TRiseCurve::LevelDb(TDuration sinceStart) const
{
    if (m_steps == 0)
        return 0.0;
    const long long step = std::clamp<long long>(sinceStart / m_step, 0, m_steps);
    return StartDb * static_cast<double>(m_steps - step) / m_steps;
}

double TRiseCurve::VolumeDb(double percent)
{
    return 60.0 * std::log10(percent / 100.0);
}
