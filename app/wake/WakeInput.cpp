/*
 * Gathers bytes until a newline, then judges the line and turns it into one order. The unfinished
 * line and its overlong mark outlast a call, so chunks may split a line anywhere.
 */
#include "WakeInput.h"

#include <algorithm>
#include <charconv>

std::vector<TWakeInput::TOrder> TWakeInput::Feed(std::string_view chunk, std::int64_t now)
{
    std::vector<TOrder> orders;
    for (const char c : chunk) {
        if (c == '\n') {
            orders.push_back(order(now));
            m_line.clear();
            m_overlong = false;
        } else if (m_line.size() < MaxLineBytes) {
            m_line += c;
        } else {
            // The rest of an overlong line is dropped as it comes: the helper holds no more.
            m_overlong = true;
        }
    }
    return orders;
}

TWakeInput::TOrder TWakeInput::order(std::int64_t now) const
{
    using TKind = TOrder::TKind;
    // Checked first, since the 20 bytes kept of an overlong line could read as a number.
    if (m_overlong)
        return {TKind::Refuse, 0, "a line longer than " + std::to_string(MaxLineBytes) + " bytes"};
    const bool digits = !m_line.empty() && std::all_of(m_line.begin(), m_line.end(),
                                                       [](char c) { return c >= '0' && c <= '9'; });
    std::int64_t moment = 0;
    const char *end = m_line.data() + m_line.size();
    const std::from_chars_result read = std::from_chars(m_line.data(), end, moment);
    // Twenty digits can overflow 64 bits: from_chars then reports an error and leaves moment at 0,
    // which must not pass for a disarm.
    if (!digits || read.ec != std::errc() || read.ptr != end || moment > LatestMoment)
        return {TKind::Refuse, 0, "a line that is not a moment (seconds since 1970 in decimal)"};
    // Comes before the comparison with now, which would refuse 0 as passed.
    if (moment == 0)
        return {TKind::Disarm};
    if (moment <= now)
        return {TKind::Refuse, 0, "the moment " + m_line + ", which has passed"};
    return {TKind::Arm, moment};
}
