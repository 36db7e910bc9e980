#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What the wake helper reads from the clock: one wake moment a line, in decimal seconds since
// 1970-01-01 00:00 UTC; the line 0 takes the moment back. Bytes come in chunks as the pipe
// gives them; each finished line becomes one order. A line that is not such a number, one
// longer than MaxLineBytes and a moment that is not after now are refused, and the moment armed
// before stays.
class TWakeInput
{
public:
    static constexpr std::size_t MaxLineBytes = 20;
    // 9999-12-31 23:59:59 UTC: a later moment is no alarm's.
    static constexpr std::int64_t LatestMoment = 253402300799;

    struct TOrder
    {
        enum class TKind
        {
            Arm,
            Disarm,
            Refuse,
        };
        TKind Kind = TKind::Refuse;
        // Arm: the moment, in seconds since the epoch.
        std::int64_t Moment = 0;
        // Refuse: why, in words for a log.
        std::string Reason{};
    };

    // The orders of the lines this chunk finishes; now is the wall clock in seconds since the
    // epoch.
    std::vector<TOrder> Feed(std::string_view chunk, std::int64_t now);

private:
    TOrder order(std::int64_t now) const;

    std::string m_line;
    bool m_overlong = false;
};
