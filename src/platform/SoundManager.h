#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Resources;

// Where sounds end up: our mixer on the audio device in the window, nowhere (but recorded) headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void PlayEffect(const std::string& file) = 0;
    virtual void PlayMusic(const std::string& file, bool loop) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume01) = 0;
};

// Named sounds from assets/sounds/ ("Coin" plays sounds/Coin.wav or .ogg), the looping
// background music and the sound and music switches. A switched-off sound is not played at all;
// switched-off music keeps its place in the loop silently, so switching it on resumes it.
class SoundManager {
public:
    SoundManager(const Resources& resources, AudioDevice* device);

    void Play(const std::string& name);
    void PlayMusic(const std::string& name, bool loop = true);
    void StopMusic();

    void SetSoundEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    bool SoundEnabled() const {
        return m_soundEnabled;
    }
    bool MusicEnabled() const {
        return m_musicEnabled;
    }
    // While the app is in the background (or its window without focus) the music is silent; it
    // keeps its place and sounds again when the app comes back, if it is switched on.
    void SetSuspended(bool suspended);
    bool Suspended() const {
        return m_suspended;
    }
    const std::string& CurrentMusic() const {
        return m_music;
    }

    // Names asked for since the last call (played or not), for snapshots and tests.
    std::vector<std::string> TakeRecentPlays();
    const std::vector<std::string>& RecentPlays() const {
        return m_recent;
    }

private:
    std::string FileFor(const std::string& name) const;
    float MusicVolume() const {
        return m_musicEnabled && !m_suspended ? 1.0f : 0.0f;
    }

    const Resources& m_resources;
    AudioDevice* m_device;
    bool m_soundEnabled = true;
    bool m_musicEnabled = true;
    bool m_suspended = false;
    std::string m_music;
    std::vector<std::string> m_recent;
    mutable std::vector<std::string> m_missingReported;
};

// Records what would have played; used headless and in tests.
class SilentAudio : public AudioDevice {
public:
    void PlayEffect(const std::string& file) override {
        effects.push_back(file);
    }
    void PlayMusic(const std::string& file, bool) override {
        music = file;
    }
    void StopMusic() override {
        music.clear();
    }
    void SetMusicVolume(float volume01) override {
        musicVolume = volume01;
    }

    std::vector<std::string> effects;
    std::string music;
    float musicVolume = 1;
};

// Our mixer (AudioMixer) on an SDL audio device for the window build; falls back to silence when no audio device opens.
std::unique_ptr<AudioDevice> CreateMixerAudio(const Resources& resources);

}  // namespace eng
