/*
 * Decodes sound files into complete stereo 16-bit clips and opens Ogg Vorbis files as music
 * streams that decode piece by piece. For clips, the file's extension picks the WAV or Ogg
 * decoder, and both pass their samples through Convert to reach the requested rate. Music skips
 * Convert: OggMusic keeps the file's own rate, reports it through Rate and delivers stereo floats.
 * Failures return null with a message in `error`, and the decoder is closed on each path that does
 * not hand it on.
 */
#include "platform/SoundFiles.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace eng {

namespace {

// Only `text` is lowered, so `end` must be given in lower case: "A.OGG" matches ".ogg". The size
// test comes first because std::equal would otherwise run past the start of a short text. The cast
// is needed as tolower is undefined for negative char values.
bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// Interleaved 16-bit frames of `format`/`channels`/`rate` to stereo 16-bit at `rate`.
std::unique_ptr<SoundClip> Convert(const Uint8* data, size_t bytes, SDL_AudioFormat format, int channels, int fromRate,
                                   int rate, const std::string& file, std::string& error) {
    SDL_AudioCVT cvt;
    int built = SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), fromRate, AUDIO_S16SYS, 2, rate);
    // SDL answers below 0 for a conversion it cannot do, 0 when the data already has the wanted
    // form and 1 when there is work. On 0 the bytes are copied through unchanged.
    if (built < 0) {
        error = "cannot convert sound " + file + ": " + SDL_GetError();
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage, not just the input.
    // Mono at 22050 to stereo at 44100 needs at least four times the bytes.
    std::vector<Uint8> buffer(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (built > 0 && SDL_ConvertAudio(&cvt) != 0) {
        error = "cannot convert sound " + file + ": " + SDL_GetError();
        return nullptr;
    }
    size_t outBytes = built > 0 ? static_cast<size_t>(cvt.len_cvt) : bytes;
    auto clip = std::make_unique<SoundClip>();
    // Rounds down to whole stereo frames: 10 bytes are 5 samples, which leaves 2 frames, or 4
    // samples.
    clip->samples.resize(outBytes / sizeof(int16_t) / 2 * 2);
    std::memcpy(clip->samples.data(), buffer.data(), clip->samples.size() * sizeof(int16_t));
    if (clip->samples.empty()) {
        error = "sound " + file + " holds no samples";
        return nullptr;
    }
    return clip;
}

std::unique_ptr<SoundClip> LoadWav(const std::string& file, int rate, std::string& error) {
    // A data chunk shorter than its header says is a broken file, not a shorter sound.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // The 1 makes SDL close the file itself, so there is no handle to release here.
    if (!SDL_LoadWAV_RW(SDL_RWFromFile(file.c_str(), "rb"), 1, &wav, &data, &bytes)) {
        error = "cannot load sound " + file + ": " + SDL_GetError();
        return nullptr;
    }
    auto clip = Convert(data, bytes, wav.format, wav.channels, wav.freq, rate, file, error);
    // Convert has copied what it needs, so SDL's buffer goes whether or not the conversion worked.
    SDL_FreeWAV(data);
    return clip;
}

std::string VorbisError(int code) {
    switch (code) {
        case VORBIS_file_open_failure:
            return "cannot open the file";
        case VORBIS_unexpected_eof:
            return "the file ends too early";
        case VORBIS_missing_capture_pattern:
        case VORBIS_invalid_first_page:
        case VORBIS_invalid_setup:
        case VORBIS_invalid_stream:
        case VORBIS_invalid_stream_structure_version:
            return "not an Ogg Vorbis stream";
        case VORBIS_outofmem:
            return "out of memory";
        default:
            return "broken Ogg Vorbis data (stb_vorbis error " + std::to_string(code) + ")";
    }
}

// The decoder of an Ogg Vorbis file with sound in it, or null with `error` naming the file (`what`
// is "sound" or "music").
stb_vorbis* OpenVorbis(const std::string& file, const char* what, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis = stb_vorbis_open_filename(file.c_str(), &code, nullptr);
    if (!vorbis) {
        error = std::string("cannot load ") + what + " " + file + ": " + VorbisError(code);
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    // Closed here because the caller gets null and could not do it. Past this point callers can
    // count on at least one channel and a nonzero rate; the caller owns the decoder.
    if (info.channels < 1 || info.sample_rate == 0) {
        stb_vorbis_close(vorbis);
        error = std::string("cannot load ") + what + " " + file + ": no audio channels";
        return nullptr;
    }
    return vorbis;
}

std::unique_ptr<SoundClip> LoadOgg(const std::string& file, int rate, std::string& error) {
    stb_vorbis* vorbis = OpenVorbis(file, "sound", error);
    if (!vorbis) {
        return nullptr;
    }
    stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    std::vector<int16_t> samples;
    std::vector<int16_t> chunk(4096 * static_cast<size_t>(info.channels));
    while (true) {
        // The size passed counts single values over all channels, but the result counts frames: a
        // full stereo chunk is 8192 values and returns at most 4096. Hence the multiplication when
        // appending.
        int frames = stb_vorbis_get_samples_short_interleaved(vorbis, info.channels, chunk.data(),
                                                              static_cast<int>(chunk.size()));
        if (frames <= 0) {
            break;
        }
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    }
    // A result of 0 frames ends the loop for a finished file and a broken one alike, so the error
    // tells them apart. It must be read before the close frees the decoder.
    int failure = stb_vorbis_get_error(vorbis);
    stb_vorbis_close(vorbis);
    if (failure != VORBIS__no_error && failure != VORBIS_need_more_data) {
        error = "cannot load sound " + file + ": " + VorbisError(failure);
        return nullptr;
    }
    return Convert(reinterpret_cast<const Uint8*>(samples.data()), samples.size() * sizeof(int16_t), AUDIO_S16SYS,
                   info.channels, static_cast<int>(info.sample_rate), rate, file, error);
}

// Takes over the decoder and closes it when destroyed.
class OggMusic : public MusicStream {
public:
    explicit OggMusic(stb_vorbis* vorbis) : m_vorbis(vorbis) {
        stb_vorbis_info info = stb_vorbis_get_info(vorbis);
        m_rate = static_cast<int>(info.sample_rate);
        m_mono = info.channels == 1;
    }
    ~OggMusic() override {
        stb_vorbis_close(m_vorbis);
    }
    int Rate() const override {
        return m_rate;
    }
    // `out` must hold 2 * frames floats even for a mono file, as the result is always stereo.
    size_t Read(float* out, size_t frames) override {
        // Mono is read as one channel because a second one would be filled with zeros, leaving the
        // right side silent.
        int got = stb_vorbis_get_samples_float_interleaved(m_vorbis, m_mono ? 1 : 2, out,
                                                           static_cast<int>(frames * (m_mono ? 1 : 2)));
        size_t n = got > 0 ? static_cast<size_t>(got) : 0;
        if (m_mono) {
            // Spread in place from the back: frame i moves to 2i and 2i+1.
            for (size_t i = n; i-- > 0;) {
                // With samples a, b, c, the last goes to 4 and 5, then b to 2 and 3, then a to 0
                // and 1. Going forwards, a would overwrite b at index 1 before it was read.
                out[i * 2 + 1] = out[i];
                out[i * 2] = out[i];
            }
        }
        return n;
    }
    bool Rewind() override {
        return stb_vorbis_seek_start(m_vorbis) != 0;
    }

private:
    stb_vorbis* m_vorbis;
    int m_rate = 44100;
    bool m_mono = false;
};

}  // namespace

// Any name without the .ogg ending is tried as WAV.
std::unique_ptr<SoundClip> LoadSoundClip(const std::string& file, int rate, std::string& error) {
    if (EndsWith(file, ".ogg")) {
        return LoadOgg(file, rate, error);
    }
    return LoadWav(file, rate, error);
}

std::unique_ptr<MusicStream> OpenMusicStream(const std::string& file, std::string& error) {
    stb_vorbis* vorbis = OpenVorbis(file, "music", error);
    if (!vorbis) {
        return nullptr;
    }
    // The stream owns the decoder from here on.
    return std::make_unique<OggMusic>(vorbis);
}

}  // namespace eng
