#pragma once

#include "userstatus.h"

namespace quorvi::test {

// A review stage as the platform sends it.
inline StageResult stage(int status, const char *code, const char *remark = "")
{
    StageResult s;
    s.status = status;
    s.code = QLatin1String(code);
    s.remark = QLatin1String(remark);
    return s;
}

} // namespace quorvi::test
