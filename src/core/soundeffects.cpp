/*
 * Plays bundled samples through one cached player per asset path. playSoundEffect checks the
 * setting, looks the path up in the player map, creates and loads a player on a miss, and starts
 * it at once if it is ready or else after loading. The map and the setting's reader are
 * function-local statics that the functions here share. Players are parented to the application
 * object, so they must be created in its thread, after it exists.
 */
#include "soundeffects.h"

#include "applogger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <exception>
#include <memory>

namespace quorvi {

namespace {

std::function<bool()> &enabledReader()
{
    static std::function<bool()> reader;
    return reader;
}

// Players live as children of the application, so they go before the
// multimedia backend does at shutdown.
QHash<QString, QPointer<QSoundEffect>> &players()
{
    static QHash<QString, QPointer<QSoundEffect>> map;
    return map;
}

bool soundsEnabled()
{
    const auto &reader = enabledReader();
    // An empty std::function throws when called, so it is tested first and counts as on.
    return !reader || reader();
}

// The shipped file of an asset path: ":/assets/sound/trade.wav" for
// "assets/sound/trade.mp3". Empty when there is none.
QString resourceFor(const QString &assetPath)
{
    QString path = assetPath;
    if (path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive))
        path = path.chopped(4) + QLatin1String(".wav");
    const QString resource = QLatin1String(":/") + path;
    // isFile() is false for a directory too, so an empty asset path, which gives ":/", yields an
    // empty string.
    return QFileInfo(resource).isFile() ? resource : QString();
}

void start(QSoundEffect *player)
{
    player->stop(); // a sound played again while it plays restarts from the beginning
    player->play();
}

QSoundEffect *createPlayer(const QString &assetPath, const QString &resource)
{
    auto *player = new QSoundEffect(QCoreApplication::instance());
    // Connected before setSource() so that an error raised during loading is not missed.
    QObject::connect(player, &QSoundEffect::statusChanged, player, [player, assetPath] {
        if (player->status() == QSoundEffect::Error)
            qCWarning(lcCore) << "sound effect could not be loaded:" << assetPath;
    });
    // QSoundEffect takes a URL: ":/assets/sound/trade.wav" becomes "qrc:/assets/sound/trade.wav".
    player->setSource(QUrl(QLatin1String("qrc") + resource));
    players().insert(assetPath, player);
    return player;
}

} // namespace

void setSoundEffectsEnabledReader(std::function<bool()> reader)
{
    enabledReader() = std::move(reader);
}

void playSoundEffect(const QString &assetPath)
{
    try {
        if (!soundsEnabled())
            return;
        // Null both for a path without an entry and for a player since destroyed; either way a new
        // one is needed.
        QSoundEffect *player = players().value(assetPath);
        if (!player) {
            const QString resource = resourceFor(assetPath);
            if (resource.isEmpty()) {
                qCWarning(lcCore) << "no sound asset" << assetPath;
                return;
            }
            player = createPlayer(assetPath, resource);
        }
        switch (player->status()) {
        case QSoundEffect::Ready:
            start(player);
            return;
        case QSoundEffect::Error:
            return; // reported when loading failed
        case QSoundEffect::Null:
        case QSoundEffect::Loading:
            break;
        }
        // Still loading: play once the sample is in. The connection ends
        // with its first use.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(player, &QSoundEffect::statusChanged, player, [player, connection] {
            if (player->status() == QSoundEffect::Loading)
                return;
            // The handle is shared because the lambda is built before connect() returns it.
            // Disconnecting keeps later status changes from starting the sound again.
            QObject::disconnect(*connection);
            if (player->status() == QSoundEffect::Ready)
                start(player);
        });
    } catch (const std::exception &e) {
        qCWarning(lcCore) << "sound effect failed:" << e.what();
    } catch (...) {
        qCWarning(lcCore) << "sound effect failed";
    }
}

void stopAllSoundEffects()
{
    for (const QPointer<QSoundEffect> &player : std::as_const(players())) {
        try {
            if (player)
                player->stop();
        } catch (const std::exception &e) {
            qCWarning(lcCore) << "sound effect did not stop:" << e.what();
        }
    }
}

void playCashSound()
{
    playSoundEffect(QString::fromLatin1(kCashSoundAsset));
}

QSoundEffect *soundEffectPlayer(const QString &assetPath)
{
    return players().value(assetPath);
}

int soundEffectPlayerCount()
{
    // Entries whose player was destroyed stay in the map, so its size could be too high.
    int n = 0;
    for (const auto &p : std::as_const(players()))
        n += p ? 1 : 0;
    return n;
}

} // namespace quorvi
