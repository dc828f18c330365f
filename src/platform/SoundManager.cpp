#include "platform/SoundManager.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/AudioMixer.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SoundFiles.h"

namespace eng {

SoundManager::SoundManager(const Resources& resources, AudioDevice* device) : m_resources(resources), m_device(device) {
}

std::string SoundManager::FileFor(const std::string& name) const {
    // The order decides when both files exist: the .wav wins over the .ogg.
    for (const char* ext : {".wav", ".ogg"}) {
        std::string relative = "sounds/" + name + ext;
        if (m_resources.Exists(relative)) {
            return relative;
        }
    }
    // A missing name is logged once and remembered, so a sound asked for again and again does not
    // flood the log.
    if (std::find(m_missingReported.begin(), m_missingReported.end(), name) == m_missingReported.end()) {
        m_missingReported.push_back(name);
        Log::Warning("no sound named \"" + name + "\" under sounds/");
    }
    return {};
}

void SoundManager::Play(const std::string& name) {
    // Recorded before the switches are checked, so muted and headless plays are listed too. Past
    // 256 names the oldest is dropped.
    m_recent.push_back(name);
    if (m_recent.size() > 256) {
        m_recent.erase(m_recent.begin());
    }
    if (!m_soundEnabled || !m_device) {
        return;
    }
    std::string file = FileFor(name);
    if (!file.empty()) {
        m_device->PlayEffect(m_resources.FullPath(file));
    }
}

void SoundManager::PlayMusic(const std::string& name, bool loop) {
    if (name == m_music) {
        return;
    }
    m_music = name;
    if (!m_device) {
        return;
    }
    std::string file = FileFor(name);
    if (!file.empty()) {
        m_device->PlayMusic(m_resources.FullPath(file), loop);
        m_device->SetMusicVolume(MusicVolume());
    }
}

void SoundManager::StopMusic() {
    m_music.clear();
    if (m_device) {
        m_device->StopMusic();
    }
}

void SoundManager::SetSoundEnabled(bool enabled) {
    m_soundEnabled = enabled;
}

void SoundManager::SetMusicEnabled(bool enabled) {
    m_musicEnabled = enabled;
    if (m_device) {
        m_device->SetMusicVolume(MusicVolume());
    }
}

void SoundManager::SetSuspended(bool suspended) {
    m_suspended = suspended;
    if (m_device) {
        m_device->SetMusicVolume(MusicVolume());
    }
}

std::vector<std::string> SoundManager::TakeRecentPlays() {
    std::vector<std::string> out;
    out.swap(m_recent);
    return out;
}

namespace {

// Our mixer on an SDL audio device. The device's callback pulls from the mixer; every change to
// the mixer takes the device's lock, and whatever is loaded or freed is done outside it.
class MixerAudio : public AudioDevice {
public:
    MixerAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("no audio: ") + SDL_GetError());
            return;
        }
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &MixerAudio::Fill;
        want.userdata = this;
        SDL_AudioSpec have{};
        // The mixer runs at whatever rate the device wants; SDL converts any other format.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                       SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (m_device == 0) {
            // The audio subsystem stays up until SDL_Quit: shutting it down waits for ALSA's
            // device watcher (a tenth of a second at start-up).
            Log::Warning(std::string("no audio device: ") + SDL_GetError());
            return;
        }
        m_mixer = std::make_unique<AudioMixer>(have.freq);
        SDL_PauseAudioDevice(m_device, 0);
    }
    ~MixerAudio() override {
        if (m_device == 0) {
            return;
        }
        SDL_CloseAudioDevice(m_device);
    }

    void PlayEffect(const std::string& file) override {
        if (!m_mixer) {
            return;
        }
        auto found = m_clips.find(file);
        if (found == m_clips.end()) {
            std::string error;
            found = m_clips.emplace(file, LoadSoundClip(file, m_mixer->Rate(), error)).first;
            if (!found->second) {
                Log::Error(error);
            }
        }
        if (!found->second) {
            return;
        }
        SDL_LockAudioDevice(m_device);
        m_mixer->PlayEffect(found->second.get());  // with every voice busy it is not played
        SDL_UnlockAudioDevice(m_device);
    }

    void PlayMusic(const std::string& file, bool loop) override {
        if (!m_mixer) {
            return;
        }
        std::string error;
        std::unique_ptr<MusicStream> stream = OpenMusicStream(file, error);
        if (!stream) {
            Log::Error(error);
        }
        SDL_LockAudioDevice(m_device);
        std::unique_ptr<MusicStream> old = m_mixer->PlayMusic(std::move(stream), loop);
        SDL_UnlockAudioDevice(m_device);
    }

    void StopMusic() override {
        if (!m_mixer) {
            return;
        }
        SDL_LockAudioDevice(m_device);
        std::unique_ptr<MusicStream> old = m_mixer->StopMusic();
        SDL_UnlockAudioDevice(m_device);
    }

    void SetMusicVolume(float volume01) override {
        if (!m_mixer) {
            return;
        }
        SDL_LockAudioDevice(m_device);
        m_mixer->SetMusicGain(volume01 * 0.6f);
        SDL_UnlockAudioDevice(m_device);
    }

private:
    static void Fill(void* self, Uint8* stream, int bytes) {
        auto* audio = static_cast<MixerAudio*>(self);
        audio->m_mixer->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / (2 * sizeof(int16_t)));
    }

    SDL_AudioDeviceID m_device = 0;
    std::unique_ptr<AudioMixer> m_mixer;
    // Loaded once per file, kept while the device lives (a voice points into its clip); a file
    // that failed to load is kept as nothing, so it is reported once.
    std::map<std::string, std::unique_ptr<SoundClip>> m_clips;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateMixerAudio(const Resources&) {
    return std::make_unique<MixerAudio>();
}

}  // namespace eng
