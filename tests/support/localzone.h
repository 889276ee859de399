#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace quorvi::test {

// Runs a scope with the process's local time zone set to `zone` ("TZ"
// names such as "America/New_York"), restored after.
class LocalZone {
public:
    explicit LocalZone(const char *zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone &) = delete;
    LocalZone &operator=(const LocalZone &) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace quorvi::test
