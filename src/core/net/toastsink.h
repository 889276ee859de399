#pragma once

#include <QString>

#include <functional>

namespace quorvi {

// Where the core's toasts go. The UI kit's toast host installs itself here
// (setToastSink); until then a toast is dropped with a log line. The text is
// already translated; durationMs is how long it stays.
using ToastSink = std::function<void(const QString &text, int durationMs)>;

void setToastSink(ToastSink sink); // an empty sink removes the current one
bool hasToastSink();

// The response interceptor's error toasts last 3 s.
inline constexpr int kErrorToastMs = 3000;

void showErrorToast(const QString &text, int durationMs = kErrorToastMs);

} // namespace quorvi
