/*
 * Holds the single toast callback in a function-local static, built on first use, and forwards
 * each toast to it or logs a warning.
 */
#include "toastsink.h"

#include "applogger.h"

namespace quorvi {

namespace {
ToastSink &sink()
{
    static ToastSink s;
    return s;
}
} // namespace

void setToastSink(ToastSink s)
{
    sink() = std::move(s);
}

bool hasToastSink()
{
    return bool(sink());
}

void showErrorToast(const QString &text, int durationMs)
{
    if (!sink()) {
        qCWarning(lcNet) << "toast dropped: no toast host installed";
        return;
    }
    sink()(text, durationMs);
}

} // namespace quorvi
