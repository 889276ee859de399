#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <QCoroTask>

#include <memory>

namespace quorvi {

// The system permissions the app asks for before it opens a picker, the
// camera or the recorder, or writes a picture into the gallery (storage).
enum class PermissionKind { photos, camera, microphone, storage };

// The system's answer. granted and limited (a chosen part of the photo
// library) let the app go on; the others refuse.
enum class PermissionStatus { granted, limited, denied, permanentlyDenied, restricted };

inline bool permissionAllows(PermissionStatus status)
{
    return status == PermissionStatus::granted || status == PermissionStatus::limited;
}

class PermissionService {
public:
    virtual ~PermissionService() = default;
    virtual QString backendName() const = 0;
    // Asks the system (it may ask the user) and answers its decision.
    virtual QCoro::Task<PermissionStatus> request(PermissionKind kind) = 0;
    // Opens this app's page in the system settings; false when the system
    // has none.
    virtual bool openAppSettings() = 0;
};

// The service in use: a registered one, or the desktop stand-in.
PermissionService &permissionService();
void setPermissionService(std::shared_ptr<PermissionService> service);

// Linux stand-in. A desktop session grants an app its user's files and
// devices without asking, so every request is granted (a missing camera or
// microphone shows up later, when the device is opened). There is no
// per-app settings page to open.
class DesktopPermissionService : public PermissionService {
public:
    QString backendName() const override { return QStringLiteral("desktop"); }
    QCoro::Task<PermissionStatus> request(PermissionKind kind) override;
    bool openAppSettings() override;
};

// Test double: answers what it is told (granted by default) and records.
class FakePermissionService : public PermissionService {
public:
    QString backendName() const override { return QStringLiteral("fake"); }
    QCoro::Task<PermissionStatus> request(PermissionKind kind) override;
    bool openAppSettings() override;

    QMap<PermissionKind, PermissionStatus> answers;
    QList<PermissionKind> requests;
    int settingsOpened = 0;
};

} // namespace quorvi
