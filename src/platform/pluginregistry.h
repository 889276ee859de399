#pragma once

#include <QString>
#include <QStringList>

#include <deque>

namespace quorvi {

// What a platform plug-in registers itself with: one registrar per plug-in
// key (the name of the plug-in's class).
class PluginRegistrar {
public:
    explicit PluginRegistrar(QString key) : m_key(std::move(key)) {}
    QString key() const { return m_key; }
    // Called by the plug-in's registration entry.
    void markRegistered() { m_registered = true; }
    bool isRegistered() const { return m_registered; }

private:
    QString m_key;
    bool m_registered = false;
};

// The host's registry of platform plug-ins.
class PluginRegistry {
public:
    // A registrar for the plug-in key (a new one per request).
    PluginRegistrar &registrarForPlugin(const QString &key);

    // Keys in the order their registrars were requested.
    QStringList requestedKeys() const;
    // Keys of the plug-ins that registered, in order.
    QStringList registeredKeys() const;

private:
    std::deque<PluginRegistrar> m_registrars;
};

// Registers every platform plug-in in its fixed order (23 registrar
// requests; the SQLite library's registrar is requested and left unused).
// Where this machine lacks the service, a stand-in is registered that says
// so in its log.
void RegisterGeneratedPlugins(PluginRegistry &registry);

} // namespace quorvi
