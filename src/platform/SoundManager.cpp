#include "platform/SoundManager.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace eng {

SoundManager::SoundManager(const Resources& resources, AudioDevice* device) : m_resources(resources), m_device(device) {
}

std::string SoundManager::FileFor(const std::string& name) const {
    for (const char* ext : {".wav", ".ogg"}) {
        std::string relative = "sounds/" + name + ext;
        if (m_resources.Exists(relative)) {
            return relative;
        }
    }
    if (std::find(m_missingReported.begin(), m_missingReported.end(), name) == m_missingReported.end()) {
        m_missingReported.push_back(name);
        Log::Warning("no sound named \"" + name + "\" under sounds/");
    }
    return {};
}

void SoundManager::Play(const std::string& name) {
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

class MixerAudio : public AudioDevice {
public:
    MixerAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("no audio: ") + SDL_GetError());
            return;
        }
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning(std::string("no audio device: ") + Mix_GetError());
            return;
        }
        Mix_AllocateChannels(16);
        m_open = true;
    }
    ~MixerAudio() override {
        if (!m_open) {
            return;
        }
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        if (m_music) {
            Mix_FreeMusic(m_music);
        }
        for (auto& [file, chunk] : m_chunks) {
            Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
    }

    void PlayEffect(const std::string& file) override {
        if (!m_open) {
            return;
        }
        Mix_Chunk*& chunk = m_chunks[file];
        if (!chunk) {
            chunk = Mix_LoadWAV(file.c_str());
            if (!chunk) {
                Log::Error("cannot load sound " + file + ": " + Mix_GetError());
                return;
            }
        }
        Mix_PlayChannel(-1, chunk, 0);
    }

    void PlayMusic(const std::string& file, bool loop) override {
        if (!m_open) {
            return;
        }
        if (m_music) {
            Mix_HaltMusic();
            Mix_FreeMusic(m_music);
        }
        m_music = Mix_LoadMUS(file.c_str());
        if (!m_music) {
            Log::Error("cannot load music " + file + ": " + Mix_GetError());
            return;
        }
        Mix_PlayMusic(m_music, loop ? -1 : 1);
    }

    void StopMusic() override {
        if (m_open) {
            Mix_HaltMusic();
        }
    }

    void SetMusicVolume(float volume01) override {
        if (m_open) {
            Mix_VolumeMusic(static_cast<int>(volume01 * MIX_MAX_VOLUME * 0.6f));
        }
    }

private:
    bool m_open = false;
    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*> m_chunks;
};

}  // namespace

std::unique_ptr<AudioDevice> CreateMixerAudio(const Resources&) {
    return std::make_unique<MixerAudio>();
}

}  // namespace eng
