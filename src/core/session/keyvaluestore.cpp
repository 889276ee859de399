#include "keyvaluestore.h"

#include "applogger.h"
#include "credentialstore.h"
#include "liveawait.h"
#include "signalawait.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

#include <QCoroSignal>

#include <cmath>

namespace quorvi {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup
                                                   | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                   | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

QString encodeStoredValue(const QJsonValue &value)
{
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

std::optional<QJsonValue> decodeStoredValue(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text.toUtf8() + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return std::nullopt;
    return doc.array().at(0);
}

KeyValueStore::KeyValueStore(std::shared_ptr<CredentialStore> credentials, QString settingsPath, QObject *parent)
    : QObject(parent), m_credentials(std::move(credentials)), m_path(std::move(settingsPath))
{
    if (m_path.isEmpty())
        m_path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                     .filePath(QStringLiteral("settings.ini"));
    if (auto *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &KeyValueStore::flush);
}

KeyValueStore::~KeyValueStore()
{
    flush();
}

const QStringList &KeyValueStore::credentialKeys()
{
    static const QStringList keys{QStringLiteral("token.accessToken"), QStringLiteral("token.refreshToken")};
    return keys;
}

bool KeyValueStore::isCredentialKey(const QString &key)
{
    return credentialKeys().contains(key);
}

QCoro::Task<> KeyValueStore::open()
{
    openFile();
    if (m_readingCredentials) {
        // Started by readCredentials(): wait for that read.
        QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto read, SignalOrEnd(this, &KeyValueStore::credentialsRead));
        co_return;
    }
    QUORVI_AWAIT_ALIVE(const auto read, readCredentials());
    read.rethrow();
}

void KeyValueStore::openFile()
{
    if (m_fileOpen)
        return;
    m_fileOpen = true;
    try {
        loadFile();
    } catch (const std::exception &e) {
        qCWarning(lcCore) << "key-value store: reading the settings file failed:" << e.what();
    }
}

QCoro::Task<> KeyValueStore::readCredentials()
{
    if (m_open || m_readingCredentials)
        co_return;
    openFile();
    m_readingCredentials = true;
    QUORVI_AWAIT_ALIVE(const auto loaded, loadCredentials());
    if (!loaded)
        qCWarning(lcCore) << "key-value store: reading the token entries failed:" << loaded.errorText();
    m_readingCredentials = false;
    m_open = true;
    Q_EMIT credentialsRead();
}

void KeyValueStore::loadFile()
{
    const QFileInfo info(m_path);
    QDir().mkpath(info.absolutePath());
    if (!info.exists()) {
        // Create the file owner-only before anything is written into it.
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
    }
    restrictFileMode();

    m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    m_settings->allKeys(); // reading the file sets its status
    if (m_settings->status() == QSettings::FormatError) {
        const QString aside = m_path + QStringLiteral(".corrupt-")
                              + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
        m_settings.reset();
        const bool moved = QFile::rename(m_path, aside);
        qCWarning(lcCore).noquote() << "key-value store: settings file is corrupt; starting with defaults;"
                                    << (moved ? "the old file is kept as " + aside : QStringLiteral("it could not be moved aside"));
        if (!moved) {
            // Keep the file as it is: work from memory for this run.
            m_fileWritable = false;
            return;
        }
        QFile file(m_path);
        if (file.open(QIODevice::WriteOnly))
            file.close();
        restrictFileMode();
        m_settings = std::make_unique<QSettings>(m_path, QSettings::IniFormat);
    }
    if (m_settings->status() == QSettings::AccessError) {
        qCWarning(lcCore).noquote() << "key-value store: settings file" << m_path
                                    << "cannot be read; changes stay in memory for this run";
        m_fileWritable = false;
        return;
    }

    int skipped = 0;
    const QStringList keys = m_settings->allKeys();
    for (const QString &key : keys) {
        if (isCredentialKey(key)) {
            // A token never belongs in this file; drop it from there.
            m_dirty.insert(key);
            continue;
        }
        const QVariant raw = m_settings->value(key);
        std::optional<QJsonValue> decoded;
        if (raw.typeId() == QMetaType::QString)
            decoded = decodeStoredValue(raw.toString());
        if (!decoded) {
            ++skipped;
            qCWarning(lcCore).noquote() << "key-value store: entry" << key << "is not readable; it reads as absent";
            continue;
        }
        m_values.insert(key, *decoded);
    }
    if (!m_dirty.isEmpty())
        scheduleFlush();
    qCInfo(lcCore).noquote() << "key-value store: opened" << m_path << "with" << m_values.size() << "entries"
                             << (skipped ? QStringLiteral("(%1 unreadable)").arg(skipped) : QString());
}

QCoro::Task<> KeyValueStore::loadCredentials()
{
    if (!m_credentials) {
        markCredentialsUnavailable(QStringLiteral("no credential store"));
        co_return;
    }
    if (readBool(QLatin1String(kSignOutPendingKey)).value_or(false)) {
        m_unfinishedSignOutAtOpen = true;
        qCInfo(lcCore) << "key-value store: an earlier sign-out did not finish; its session is removed now";
        scheduleCredentialWrite(); // memory holds no token: the stored session goes
        co_return;
    }
    auto credentials = m_credentials;
    QUORVI_AWAIT_ALIVE(const auto outcome, credentials->read(QLatin1String(kSessionCredential)));
    const CredentialRead &read = outcome.value();
    if (read.status == CredentialStatus::unavailable) {
        markCredentialsUnavailable(read.error);
        co_return;
    }
    if (read.status != CredentialStatus::ok)
        co_return;
    const QJsonObject session = QJsonDocument::fromJson(read.value.toUtf8()).object();
    const QString owner = session.value(QLatin1String("userId")).toString();
    const QString access = session.value(QLatin1String("accessToken")).toString();
    if (owner.isEmpty() || access.isEmpty() || readText(QLatin1String(kSessionOwnerKey)) != owner) {
        // Tokens of another user than the file's, or of none: never restored.
        qCInfo(lcCore) << "key-value store: the stored tokens do not belong to the stored user; not restored, removed";
        scheduleCredentialWrite();
        co_return;
    }
    m_values.insert(QStringLiteral("token.accessToken"), access);
    const QString refresh = session.value(QLatin1String("refreshToken")).toString();
    if (!refresh.isEmpty())
        m_values.insert(QStringLiteral("token.refreshToken"), refresh);
}

void KeyValueStore::markCredentialsUnavailable(const QString &why)
{
    if (m_credentialsInMemoryOnly)
        return;
    m_credentialsInMemoryOnly = true;
    m_sessionDirty = false;
    qCWarning(lcCore).noquote() << "key-value store: no credential store answered"
                                << (m_credentials ? "(" + m_credentials->backendName() + ": " + why + ")" : "(" + why + ")")
                                << "- the session is kept in memory only for this run";
}

std::optional<QJsonValue> KeyValueStore::value(const QString &key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QJsonValue> KeyValueStore::valueOfType(const QString &key, QJsonValue::Type type) const
{
    const auto v = value(key);
    if (!v || v->type() != type)
        return std::nullopt;
    return v;
}

std::optional<QString> KeyValueStore::readText(const QString &key) const
{
    const auto v = valueOfType(key, QJsonValue::String);
    return v ? std::optional<QString>(v->toString()) : std::nullopt;
}

std::optional<bool> KeyValueStore::readBool(const QString &key) const
{
    const auto v = valueOfType(key, QJsonValue::Bool);
    return v ? std::optional<bool>(v->toBool()) : std::nullopt;
}

std::optional<qint64> KeyValueStore::readInt(const QString &key) const
{
    const auto d = readNumber(key);
    if (!d || !std::isfinite(*d) || std::fabs(*d) > 9.0e15)
        return std::nullopt;
    return static_cast<qint64>(std::trunc(*d));
}

std::optional<double> KeyValueStore::readNumber(const QString &key) const
{
    const auto v = valueOfType(key, QJsonValue::Double);
    return v ? std::optional<double>(v->toDouble()) : std::nullopt;
}

std::optional<QStringList> KeyValueStore::readTextList(const QString &key) const
{
    const auto v = valueOfType(key, QJsonValue::Array);
    if (!v)
        return std::nullopt;
    QStringList out;
    for (const QJsonValue &item : v->toArray()) {
        if (!item.isString())
            return std::nullopt;
        out << item.toString();
    }
    return out;
}

void KeyValueStore::setValue(const QString &key, const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined()) {
        remove(key);
        return;
    }
    auto it = m_values.find(key);
    if (it != m_values.end() && *it == value)
        return;
    m_values.insert(key, value);
    persistChange(key);
}

void KeyValueStore::remove(const QString &key)
{
    if (!m_values.remove(key))
        return;
    persistChange(key);
}

void KeyValueStore::persistChange(const QString &key)
{
    if (isCredentialKey(key)) {
        scheduleCredentialWrite();
    } else {
        m_dirty.insert(key);
        scheduleFlush();
        // The pair in the credential store names its user.
        if (key == QLatin1String(kSessionOwnerKey))
            scheduleCredentialWrite();
    }
    Q_EMIT valueChanged(key);
}

void KeyValueStore::markSignOutPending()
{
    m_removalConfirmedSinceMark = false;
    setValue(QLatin1String(kSignOutPendingKey), true);
    flush(); // before anything else: a kill from here on must not restore
}

void KeyValueStore::scheduleFlush()
{
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    QMetaObject::invokeMethod(this, &KeyValueStore::flush, Qt::QueuedConnection);
}

void KeyValueStore::flush()
{
    m_flushScheduled = false;
    if (!m_settings || !m_fileWritable || m_dirty.isEmpty())
        return;
    for (const QString &key : std::as_const(m_dirty)) {
        auto it = m_values.constFind(key);
        if (isCredentialKey(key) || it == m_values.constEnd())
            m_settings->remove(key);
        else
            m_settings->setValue(key, encodeStoredValue(*it));
    }
    m_dirty.clear();
    m_settings->sync();
    restrictFileMode();
    if (m_settings->status() != QSettings::NoError)
        qCWarning(lcCore).noquote() << "key-value store: writing" << m_path << "failed";
}

void KeyValueStore::restrictFileMode()
{
    if (QFile::exists(m_path) && (QFile::permissions(m_path) & kGroupOrOther))
        QFile::setPermissions(m_path, kOwnerOnly);
}

void KeyValueStore::scheduleCredentialWrite()
{
    if (m_credentialsInMemoryOnly || !m_credentials)
        return;
    m_sessionDirty = true;
    if (!m_draining)
        drainCredentialWrites();
}

QCoro::Task<> KeyValueStore::drainCredentialWrites()
{
    m_draining = true;
    auto credentials = m_credentials;
    const QString entry = QLatin1String(kSessionCredential);
    try {
        while (m_sessionDirty && !m_credentialsInMemoryOnly) {
            m_sessionDirty = false;
            // Write what memory holds now: the last change wins.
            const auto access = readText(QStringLiteral("token.accessToken"));
            const bool removing = !access || access->isEmpty();
            QCoro::Task<CredentialStatus> writing;
            if (removing) {
                writing = credentials->remove(entry);
            } else {
                const QJsonObject session{
                    {QStringLiteral("userId"), readText(QLatin1String(kSessionOwnerKey)).value_or(QString())},
                    {QStringLiteral("accessToken"), *access},
                    {QStringLiteral("refreshToken"), readText(QStringLiteral("token.refreshToken")).value_or(QString())},
                };
                writing = credentials->write(entry, QString::fromUtf8(QJsonDocument(session).toJson(QJsonDocument::Compact)));
            }
            QUORVI_AWAIT_ALIVE(const auto written, std::move(writing));
            const CredentialStatus status = written.value();
            if (status == CredentialStatus::unavailable)
                markCredentialsUnavailable(QStringLiteral("a write was not answered"));
            else if (removing)
                m_removalConfirmedSinceMark = true;
        }
    } catch (const std::exception &e) {
        // Thrown before an await, or again after its liveness check.
        markCredentialsUnavailable(QString::fromUtf8(e.what()));
    }
    m_draining = false;
    // The old session is gone from the credential store: the sign-out is done.
    if (!m_credentialsInMemoryOnly && m_removalConfirmedSinceMark && contains(QLatin1String(kSignOutPendingKey))) {
        remove(QLatin1String(kSignOutPendingKey));
        flush();
    }
    Q_EMIT credentialWritesFinished();
}

QCoro::Task<> KeyValueStore::flushCredentials()
{
    if (!m_draining)
        co_return;
    QUORVI_AWAIT_ALIVE([[maybe_unused]] const auto finished, qCoro(this, &KeyValueStore::credentialWritesFinished));
}

} // namespace quorvi
