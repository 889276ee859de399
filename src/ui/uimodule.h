#pragma once

namespace quorvi {

// The registration entry point of the UI kit: the QML types of Quorvi.Ui,
// the app's Quick Controls style, the toast host as core's toast sink, the
// app root, the routes "/start" and "/home", and the per-user
// UploadTaskManager, and the capture page as the platform's camera.
void registerUiModule();

} // namespace quorvi
