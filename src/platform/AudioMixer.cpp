/*
 * Sums sound effects and one resampled music stream into 32-bit totals block by block, then clamps
 * them to 16 bits. PlayEffect and PlayMusic just set up state; Mix does the work, advancing the
 * voices and pulling decoded music through NextMusicFrame. The music runs on a pair of
 * neighbouring frames, a and b, with a fractional phase between them, and PlayMusic resets its
 * place so that the next Mix primes the pair afresh.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioMixer::AudioMixer(int rate) : m_rate(rate > 0 ? rate : 44100), m_chunk(kChunkFrames * 2) {
}

bool AudioMixer::PlayEffect(const SoundClip* clip) {
    if (!clip || clip->Frames() == 0) {
        return false;
    }
    // A voice is free when its clip is null; Mix clears the pointer once the last frame is mixed.
    for (Voice& voice : m_voices) {
        if (!voice.clip) {
            voice.clip = clip;
            voice.frame = 0;
            return true;
        }
    }
    return false;
}

size_t AudioMixer::ActiveEffects() const {
    return static_cast<size_t>(std::count_if(m_voices.begin(), m_voices.end(), [](const Voice& v) { return v.clip; }));
}

std::unique_ptr<MusicStream> AudioMixer::PlayMusic(std::unique_ptr<MusicStream> stream, bool loop) {
    std::unique_ptr<MusicStream> old = std::move(m_music);
    m_music = std::move(stream);
    m_loop = loop;
    m_musicEnded = !m_music;
    m_musicPrimed = false;
    m_chunkFrames = 0;
    m_chunkPos = 0;
    m_sourceDone = false;
    m_phase = 0.0;
    // Source frames per output frame: 22050 Hz music in a 44100 Hz mixer gives 0.5, so one source
    // step spans two output frames.
    m_step = m_music ? static_cast<double>(m_music->Rate()) / m_rate : 1.0;
    return old;
}

std::unique_ptr<MusicStream> AudioMixer::StopMusic() {
    return PlayMusic(nullptr, false);
}

void AudioMixer::SetMusicGain(float gain) {
    m_gain = std::clamp(gain, 0.0f, 1.0f);
}

// The next decoded frame; at the end of the stream a looping music goes on from its first frame
// in the same breath, so the loop has no gap.
bool AudioMixer::NextMusicFrame(float& left, float& right) {
    if (m_chunkPos == m_chunkFrames) {
        if (m_sourceDone) {
            return false;
        }
        m_chunkFrames = m_music->Read(m_chunk.data(), kChunkFrames);
        m_chunkPos = 0;
        // Rewind is tried once; a stream that still gives no frames counts as finished, so an
        // empty looping stream cannot spin here.
        if (m_chunkFrames == 0 && m_loop && m_music->Rewind()) {
            m_chunkFrames = m_music->Read(m_chunk.data(), kChunkFrames);
        }
        if (m_chunkFrames == 0) {
            m_sourceDone = true;
            return false;
        }
    }
    left = m_chunk[m_chunkPos * 2];
    right = m_chunk[m_chunkPos * 2 + 1];
    ++m_chunkPos;
    return true;
}

void AudioMixer::Mix(int16_t* out, size_t frames) {
    std::array<int32_t, kBlockFrames * 2> sum;
    while (frames > 0) {
        size_t count = std::min(frames, kBlockFrames);
        std::fill(sum.begin(), sum.begin() + static_cast<std::ptrdiff_t>(count * 2), 0);

        for (Voice& voice : m_voices) {
            if (!voice.clip) {
                continue;
            }
            size_t n = std::min(count, voice.clip->Frames() - voice.frame);
            const int16_t* in = voice.clip->samples.data() + voice.frame * 2;
            for (size_t i = 0; i < n * 2; ++i) {
                // 32 bits leave room: 16 voices and the music at full scale reach about 557,000,
                // so clipping can wait until all are added.
                sum[i] += in[i];
            }
            voice.frame += n;
            if (voice.frame >= voice.clip->Frames()) {
                voice.clip = nullptr;
            }
        }

        if (m_music && !m_musicEnded) {
            if (!m_musicPrimed) {
                m_musicPrimed = true;
                // An empty stream ends at once; a stream of one frame plays it fading towards
                // silence, with b at zero.
                if (!NextMusicFrame(m_a[0], m_a[1])) {
                    m_musicEnded = true;
                } else if (!NextMusicFrame(m_b[0], m_b[1])) {
                    m_b[0] = m_b[1] = 0.0f;
                }
            }
            const float scale = m_gain * 32767.0f;
            for (size_t i = 0; i < count && !m_musicEnded; ++i) {
                // A loop, not an if: with a step of 2 the phase passes two source frames per
                // output frame, and both must move through the pair.
                while (m_phase >= 1.0) {
                    m_phase -= 1.0;
                    if (m_sourceDone && m_chunkPos == m_chunkFrames) {
                        // The last frame has been played.
                        m_musicEnded = true;
                        break;
                    }
                    m_a[0] = m_b[0];
                    m_a[1] = m_b[1];
                    if (!NextMusicFrame(m_b[0], m_b[1])) {
                        m_b[0] = m_b[1] = 0.0f;
                    }
                }
                if (m_musicEnded) {
                    break;
                }
                const auto t = static_cast<float>(m_phase);
                float left = m_a[0] + (m_b[0] - m_a[0]) * t;
                float right = m_a[1] + (m_b[1] - m_a[1]) * t;
                sum[i * 2] += static_cast<int32_t>(std::lrint(left * scale));
                sum[i * 2 + 1] += static_cast<int32_t>(std::lrint(right * scale));
                m_phase += m_step;
            }
        }

        for (size_t i = 0; i < count * 2; ++i) {
            out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], -32768, 32767));
        }
        out += count * 2;
        frames -= count;
    }
}

}  // namespace eng
