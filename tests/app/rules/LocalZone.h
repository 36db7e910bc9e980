#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// The local time zone set for as long as the value lives (TZ, which the C library and Qt read),
// and the one before put back after it; tzdata holds the zones.
class TLocalZone
{
public:
    explicit TLocalZone(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_before(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TLocalZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }
    TLocalZone(const TLocalZone &) = delete;
    TLocalZone &operator=(const TLocalZone &) = delete;

private:
    bool m_had;
    QByteArray m_before;
};
