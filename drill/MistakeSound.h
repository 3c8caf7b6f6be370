#pragma once

#include <functional>
#include <memory>

class QObject;

// The sound of a wrong answer: assets/hxos_lathous.wav, compiled into the
// program's resources. One player serves the whole program (Qt Multimedia;
// on Windows without it, the system's waveform output), on a thread of its
// own; in the browser, the page's Web Audio. The first drill window starts
// loading it. Playing returns at once:
// nothing here waits for the sound system on the calling thread.
//
// Where the sound cannot play (a build without a player, no audio output,
// a sound system that fails or does not answer), the fallback sounds
// instead, once for that call.
class MistakeSound {
public:
    enum class State {
        Loading,     // still connecting to the sound system or decoding
        Ready,       // plays
        Unavailable, // no player, no output or a failed effect: the fallback sounds
    };

    // The program's player; the first call starts loading the sound. Needs
    // the QApplication, and is stopped when it ends.
    static MistakeSound& shared();

    State state() const;
    // Starts the sound, or calls `fallback` when it cannot be played now.
    // Call from the thread of the windows.
    void play(const std::function<void()>& fallback);

    MistakeSound(const MistakeSound&) = delete;
    MistakeSound& operator=(const MistakeSound&) = delete;

    struct Player;

private:
    MistakeSound();
    ~MistakeSound();
    static void stop();

    Player* player_;
    std::unique_ptr<QObject> context_; // on the windows' thread, for their timers
};

// The mistake sound's resource path.
inline constexpr char kMistakeSoundResource[] = ":/hxoi/hxos_lathous.wav";

// The drill window's sound after a wrong answer: loads the shared player now
// and plays it on every call, with `fallback` (by default the system beep)
// where it cannot play.
std::function<void()> mistakeSound(std::function<void()> fallback = {});
