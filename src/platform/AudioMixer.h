#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

// A sound effect ready to mix: interleaved stereo 16-bit frames at the mixer's rate.
struct SoundClip {
    std::vector<int16_t> samples;
    size_t Frames() const {
        return samples.size() / 2;
    }
};

// Music decoded a piece at a time.
class MusicStream {
public:
    virtual ~MusicStream() = default;
    virtual int Rate() const = 0;
    // Up to `frames` interleaved stereo frames in -1..1; fewer only at the end of the stream.
    virtual size_t Read(float* out, size_t frames) = 0;
    // Back to the first frame; false when the stream cannot go back.
    virtual bool Rewind() = 0;
};

// Mixes up to kVoices effects and one music stream into interleaved stereo 16-bit frames at a
// fixed rate, saturating at full scale. Knows nothing of devices: whoever owns the output pulls
// buffers with Mix and keeps other threads out while it changes the mixer. Mix allocates
// nothing and never reads a whole file.
class AudioMixer {
public:
    static constexpr size_t kVoices = 16;

    explicit AudioMixer(int rate);

    int Rate() const {
        return m_rate;
    }

    // Starts `clip` on a free voice; false (and nothing played) when all voices are busy. The
    // clip must outlive its voice.
    bool PlayEffect(const SoundClip* clip);
    size_t ActiveEffects() const;

    // Replaces the music, which starts from the stream's current frame; gives back the stream it
    // replaces so that it can be destroyed away from the output thread.
    std::unique_ptr<MusicStream> PlayMusic(std::unique_ptr<MusicStream> stream, bool loop);
    std::unique_ptr<MusicStream> StopMusic();
    // True from PlayMusic until StopMusic or the end of a music that does not loop.
    bool MusicPlaying() const {
        return m_music && !m_musicEnded;
    }
    // Gain on the music, 0..1. Silent music keeps decoding, so it keeps its place.
    void SetMusicGain(float gain);

    void Mix(int16_t* out, size_t frames);

private:
    struct Voice {
        const SoundClip* clip = nullptr;
        size_t frame = 0;
    };
    static constexpr size_t kChunkFrames = 512;
    static constexpr size_t kBlockFrames = 256;

    bool NextMusicFrame(float& left, float& right);

    int m_rate;
    std::array<Voice, kVoices> m_voices{};

    std::unique_ptr<MusicStream> m_music;
    bool m_loop = false;
    bool m_musicEnded = false;
    bool m_musicPrimed = false;
    float m_gain = 1.0f;
    // Decoded frames waiting to be resampled: m_chunk holds m_chunkFrames, m_chunkPos is next.
    std::vector<float> m_chunk;
    size_t m_chunkFrames = 0;
    size_t m_chunkPos = 0;
    bool m_sourceDone = false;
    // Linear resampling between frames a and b, `m_phase` of the way from a to b.
    double m_step = 1.0;
    double m_phase = 0.0;
    float m_a[2] = {0, 0};
    float m_b[2] = {0, 0};
};

}  // namespace eng
