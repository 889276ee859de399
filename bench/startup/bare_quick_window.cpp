// A minimal Qt Quick window: one window of the app's size with a text on a
// plain background, loaded from inline QML. What any Qt Quick program pays
// before its first frame.
#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
Window {
    width: 1280
    height: 800
    visible: true
    color: "white"
    Text { anchors.centerIn: parent; text: "Sign in"; font.pixelSize: 24 }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
