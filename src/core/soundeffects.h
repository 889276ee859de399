#pragma once

#include <QString>

#include <functional>

class QSoundEffect;

namespace quorvi {

// Short sound effects: the order-executed chime and the cash sound.
//
// Each asset gets one player, created and loaded the first time it plays and
// kept for the rest of the process; playing a sound again while it still
// plays restarts it. The sounds ship as WAV (what the short-sound player
// reads): an asset path ending in ".mp3" plays the WAV file of the same name.
// A missing asset or no audio device means silence, never an error.

inline constexpr char kTradeSoundAsset[] = "assets/sound/trade.mp3";
inline constexpr char kCashSoundAsset[] = "assets/sound/cashSound.mp3";

// Plays the asset unless the sound-effects setting is off.
void playSoundEffect(const QString &assetPath);
void playCashSound();

// Stops every player that has been made, one after another; a player that
// fails to stop does not keep the others playing.
void stopAllSoundEffects();

// Where the sound-effects setting is read ("AppStateStoreKey.soundEffects",
// on when absent). Until the store wires it, sounds are on.
void setSoundEffectsEnabledReader(std::function<bool()> reader);

// The player of an asset, or nullptr when it has none yet (tests, diagnostics).
QSoundEffect *soundEffectPlayer(const QString &assetPath);
int soundEffectPlayerCount();

} // namespace quorvi
