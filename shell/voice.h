#pragma once
#include <string>

namespace engine {
class World;
}

// The game's one speaking voice. Lines play on a source of their own, so a click or a crunch
// never cuts a sentence, and a new line stops the one before. While a line plays the music is
// lowered, and it comes back smoothly after. Nothing is said over a panel, an ad or a loading
// screen (any modal object that is up); a line playing when one comes up stops.
namespace shell {

// The source every line plays on; no scene object has this id.
constexpr unsigned long kVoiceSource = 0xFFFF0001ul;

// The music's level while a line plays, as a share of its own volume, and how long it takes
// to go down and to come back.
constexpr float kMusicUnderVoice = 0.35f;
constexpr float kMusicDownSeconds = 0.15f;
constexpr float kMusicBackSeconds = 0.8f;
// A line that never reports its end (no sound device) gives the music back after this.
constexpr float kLongestLine = 6.0f;

// A panel, an ad, the grown-ups' gate or a loading screen is up.
bool Covered(const engine::World& world);

// Says the clip of a line now (see VoiceClip). False, saying nothing, when the voice is off,
// the language has no voice, something covers the game or the clip is not there.
bool SayLine(engine::World& world, const std::string& key);
// Stops the line that plays, if any; the music comes back.
void StopLine(engine::World& world);
// Once a frame: a covered game stops the line; a line over brings the music back.
void TickVoice(engine::World& world, float dt);
bool Speaking(const engine::World& world);
// The music's share of its own volume now (1 when no line is playing, after the ramp).
float MusicShare();

// The language lines are spoken in ("en", "it"); empty when the chosen language has no voice,
// so hints stay silent rather than speak another language.
const std::string& VoiceLanguage();
void SetVoiceLanguage(std::string language);

}  // namespace shell
