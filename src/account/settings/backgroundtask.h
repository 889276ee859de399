#pragma once

#include "sessionservices.h"

#include <QString>

#include <QCoroTask>

#include <utility>

namespace quorvi {

// Starts a task whose answer nobody waits for (a page's tap), as
// startInBackground does for a task without one.
inline void startAnsweringTaskInBackground(QCoro::Task<bool> task, const QString &what)
{
    const auto run = [](QCoro::Task<bool> work) -> QCoro::Task<> { co_await std::move(work); };
    startInBackground(run(std::move(task)), what);
}

} // namespace quorvi
