/*
 * Checks the audio mixer sample by sample, then the loaders that feed it from files. The mixer
 * tests use generated streams and constant clips, so the expected 16-bit output can be worked out
 * by hand. Output comes only when a test pulls it, and successive pulls continue from where the
 * last one ended. The file tests decode the game's own sounds, both intact and deliberately
 * damaged, and compare them with a direct decode or with the error text.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AudioMixer.h"
#include "platform/SoundFiles.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

constexpr double kPi = 3.14159265358979323846;

// n frames of f(i) on both channels, at `rate`.
class FunctionStream : public MusicStream {
public:
    FunctionStream(size_t frames, std::function<float(size_t)> f, int rate = 44100)
        : m_frames(frames), m_f(std::move(f)), m_rate(rate) {
    }
    int Rate() const override {
        return m_rate;
    }
    size_t Read(float* out, size_t frames) override {
        // Near the end this gives a short count and then 0, which is how a reader learns the
        // stream is over. The position never passes the length, so the subtraction can't wrap.
        // Looping is left to the caller, through Rewind.
        size_t n = std::min(frames, m_frames - m_pos);
        for (size_t i = 0; i < n; ++i) {
            out[i * 2] = out[i * 2 + 1] = m_f(m_pos + i);
        }
        m_pos += n;
        return n;
    }
    bool Rewind() override {
        m_pos = 0;
        return true;
    }
    size_t Position() const {
        return m_pos;
    }

private:
    size_t m_frames;
    std::function<float(size_t)> m_f;
    int m_rate;
    size_t m_pos = 0;
};

// Rounds to the nearest step, so 0.25 becomes 8191.75 and then 8192. The value must lie within -1
// to 1, or the result doesn't fit in 16 bits.
int16_t Scaled(float value) {
    return static_cast<int16_t>(std::lrint(value * 32767.0f));
}

// Samples are interleaved: frame k has its left sample at k * 2 and its right at k * 2 + 1.
std::vector<int16_t> Pull(AudioMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2);
    mixer.Mix(out.data(), frames);
    return out;
}

SoundClip Constant(int16_t value, size_t frames) {
    SoundClip clip;
    clip.samples.assign(frames * 2, value);
    return clip;
}

TEST(AudioMixerTest, LoopingMusicWrapsWithoutAGapOrAJump) {
    // 13 whole periods of a sine in 1001 frames: a seamless loop, its length no multiple of the
    // mixer's pieces, so wraps fall inside a piece and across pulls.
    auto sine = [](size_t i) { return static_cast<float>(0.5 * std::sin(2 * kPi * static_cast<double>(i) / 77.0)); };
    AudioMixer mixer(44100);
    mixer.PlayMusic(std::make_unique<FunctionStream>(1001, sine), true);
    std::vector<int16_t> out;
    // The pulls add up to 3557 frames, so the music wraps at frames 1001, 2002 and 3003, inside
    // the second, third and fourth pull.
    for (size_t pull : {700, 1024, 333, 1500}) {
        std::vector<int16_t> part = Pull(mixer, pull);
        out.insert(out.end(), part.begin(), part.end());
    }
    for (size_t k = 0; k < out.size() / 2; ++k) {
        ASSERT_EQ(out[k * 2], Scaled(sine(k % 1001))) << "frame " << k;
        ASSERT_EQ(out[k * 2 + 1], out[k * 2]) << "frame " << k;
    }
    EXPECT_TRUE(mixer.MusicPlaying());
}

TEST(AudioMixerTest, MusicThatDoesNotLoopPlaysEveryFrameOnceAndStops) {
    AudioMixer mixer(44100);
    mixer.PlayMusic(std::make_unique<FunctionStream>(700, [](size_t) { return 0.25f; }), false);
    std::vector<int16_t> out = Pull(mixer, 2000);
    EXPECT_FALSE(mixer.MusicPlaying());
    for (size_t k = 0; k < 2000; ++k) {
        // The buffer has to be filled with silence after frame 699, not left short or holding a
        // repeat.
        ASSERT_EQ(out[k * 2], k < 700 ? Scaled(0.25f) : 0) << "frame " << k;
    }
    // Effects go on without it.
    SoundClip clip = Constant(100, 10);
    EXPECT_TRUE(mixer.PlayEffect(&clip));
    EXPECT_EQ(Pull(mixer, 1)[0], 100);
}

TEST(AudioMixerTest, MusicAtAnotherRateIsResampled) {
    // A ramp at half the mixer's rate lasts twice as long and stays a ramp.
    AudioMixer mixer(44100);
    auto ramp = [](size_t i) { return static_cast<float>(i) / 1000.0f; };
    mixer.PlayMusic(std::make_unique<FunctionStream>(400, ramp, 22050), false);
    std::vector<int16_t> out = Pull(mixer, 1000);
    EXPECT_FALSE(mixer.MusicPlaying());
    // Output frame k reads the source at k / 2, whose value is k / 2000: frame 100 gives 0.05,
    // about 1638. The 400 source frames fill 800 output frames, and the last one lands on 798 with
    // no successor to blend with, so 798 to 801 are left unchecked.
    for (size_t k = 0; k + 2 < 800; ++k) {
        ASSERT_NEAR(out[k * 2], 32767.0 * static_cast<double>(k) / 2000.0, 1.0) << "frame " << k;
    }
    for (size_t k = 802; k < 1000; ++k) {
        ASSERT_EQ(out[k * 2], 0) << "frame " << k;
    }
}

TEST(AudioMixerTest, SumsSaturateAtFullScale) {
    AudioMixer mixer(44100);
    SoundClip loud = Constant(30000, 4);
    SoundClip quiet = Constant(-30000, 2);
    mixer.PlayEffect(&loud);
    mixer.PlayEffect(&loud);
    mixer.PlayMusic(std::make_unique<FunctionStream>(100, [](size_t) { return 1.0f; }), false);
    // The sum is 30000 + 30000 + 32767 = 92767. Wrapping to 16 bits would give 27231 instead of
    // the limit.
    EXPECT_EQ(Pull(mixer, 1)[0], 32767);

    AudioMixer low(44100);
    low.PlayEffect(&quiet);
    low.PlayEffect(&quiet);
    low.PlayEffect(&quiet);
    std::vector<int16_t> out = Pull(low, 3);
    // Three clips sum to -90000, which stops at the lower limit, one step further from zero than
    // the upper.
    EXPECT_EQ(out[0], -32768);
    EXPECT_EQ(out[1], -32768);
    EXPECT_EQ(out[4], 0);  // the clips are over
}

TEST(AudioMixerTest, SeventeenthEffectIsNotPlayedUntilAVoiceFrees) {
    AudioMixer mixer(44100);
    SoundClip clip = Constant(100, 300);
    for (size_t i = 0; i < AudioMixer::kVoices; ++i) {
        EXPECT_TRUE(mixer.PlayEffect(&clip)) << "voice " << i;
    }
    EXPECT_FALSE(mixer.PlayEffect(&clip));
    std::vector<int16_t> out = Pull(mixer, 300);
    // Sixteen voices of 100 each; 1700 would mean the refused clip was mixed in as well. Index 599
    // is the right side of the last frame, so the voices last the full 300 frames.
    EXPECT_EQ(out[0], 1600);
    EXPECT_EQ(out[599], 1600);
    EXPECT_EQ(mixer.ActiveEffects(), 0u);
    EXPECT_TRUE(mixer.PlayEffect(&clip));
    // Only the new clip sounds: the refused one was dropped, not queued for a free voice.
    EXPECT_EQ(Pull(mixer, 1)[0], 100);
}

TEST(AudioMixerTest, SilentMusicKeepsItsPlace) {
    auto ramp = [](size_t i) { return static_cast<float>(i % 10000) / 20000.0f; };
    auto stream = std::make_unique<FunctionStream>(10000, ramp);
    // The mixer takes ownership of the stream, so this pointer is good only while the mixer still
    // holds it.
    FunctionStream* source = stream.get();
    AudioMixer mixer(44100);
    mixer.PlayMusic(std::move(stream), true);
    mixer.SetMusicGain(0.0f);
    std::vector<int16_t> silent = Pull(mixer, 3000);
    EXPECT_EQ(std::count(silent.begin(), silent.end(), 0), static_cast<long>(silent.size()));
    // At least, not exactly, 3000: the mixer may read ahead of what it has put out.
    EXPECT_GE(source->Position(), 3000u);
    mixer.SetMusicGain(1.0f);
    std::vector<int16_t> out = Pull(mixer, 10);
    for (size_t k = 0; k < 10; ++k) {
        // The first audible frame is number 3000, 0.15 or 4915 after scaling. A restart would give
        // 0, and a gradual fade-in would fall short of the full value.
        EXPECT_EQ(out[k * 2], Scaled(ramp(3000 + k))) << "frame " << k;
    }
}

// --- files -------------------------------------------------------------------------------------

std::string Asset(const std::string& relative) {
    return std::string(TOBBERLY_TEST_ASSETS) + "/" + relative;
}

// A file that can't be opened gives an empty string rather than a failure.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<float> DecodeAll(MusicStream& stream) {
    std::vector<float> all;
    std::vector<float> chunk(2 * 4096);
    // Short reads are fine; only a count of 0 ends the loop.
    while (size_t n = stream.Read(chunk.data(), 4096)) {
        all.insert(all.end(), chunk.begin(), chunk.begin() + static_cast<long>(n * 2));
    }
    return all;
}

TEST(SoundFilesTest, TheGameMusicLoopsFromItsLastFrameToItsFirst) {
    std::string error;
    auto first = OpenMusicStream(Asset("sounds/music.ogg"), error);
    ASSERT_TRUE(first) << error;
    ASSERT_EQ(first->Rate(), 44100);
    std::vector<float> once = DecodeAll(*first);
    size_t frames = once.size() / 2;
    ASSERT_GT(frames, 44100u);
    // A stream at its end stays there until it is rewound.
    EXPECT_EQ(first->Read(once.data(), 1), 0u);

    AudioMixer mixer(44100);
    mixer.PlayMusic(OpenMusicStream(Asset("sounds/music.ogg"), error), true);
    std::vector<int16_t> pass = Pull(mixer, frames - 500);
    std::vector<int16_t> wrap = Pull(mixer, 1000);
    EXPECT_EQ(pass[0], Scaled(once[0]));
    for (size_t k = 0; k < 1000; ++k) {
        // The second pull straddles the loop point: k = 499 is the last frame of the music and k =
        // 500 is frame 0 again.
        size_t frame = (frames - 500 + k) % frames;
        // Decoded samples can overshoot full scale. The mixer saturates them, so the expected
        // value is limited before scaling.
        float expected = std::clamp(once[frame * 2], -1.0f, 1.0f);
        ASSERT_EQ(wrap[k * 2], Scaled(expected)) << "frame " << k << " around the wrap";
    }
}

TEST(SoundFilesTest, EffectsAreConvertedToTheMixerFormat) {
    // The game's effects are mono 44.1 kHz; the mixer wants stereo at the device's rate.
    std::string error;
    auto same = LoadSoundClip(Asset("sounds/Coin.wav"), 44100, error);
    ASSERT_TRUE(same) << error;
    auto faster = LoadSoundClip(Asset("sounds/Coin.wav"), 48000, error);
    ASSERT_TRUE(faster) << error;
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // SDL's own reader supplies an independent length. Only the byte count is needed, so the
    // buffer is freed at once.
    ASSERT_TRUE(SDL_LoadWAV(Asset("sounds/Coin.wav").c_str(), &wav, &data, &bytes));
    SDL_FreeWAV(data);
    // Two bytes make one frame here, which holds for mono 16-bit data.
    size_t frames = bytes / 2;
    EXPECT_EQ(same->Frames(), frames);
    // At 48000 Hz a clip of 44100 frames becomes about 48000; the margin allows for what the
    // converter adds or drops at the ends.
    EXPECT_NEAR(static_cast<double>(faster->Frames()), frames * 48000.0 / 44100.0, 64.0);
    EXPECT_EQ(same->samples[200], same->samples[201]);  // mono goes to both sides

    // An .ogg effect is decoded whole.
    auto decoded = LoadSoundClip(Asset("sounds/music.ogg"), 44100, error);
    ASSERT_TRUE(decoded) << error;
    auto stream = OpenMusicStream(Asset("sounds/music.ogg"), error);
    EXPECT_EQ(decoded->Frames(), DecodeAll(*stream).size() / 2);
}

TEST(SoundFilesTest, BrokenFilesGiveAnErrorNamingTheFile) {
    std::string dir = testing_support::TestTempDir("sounds");
    std::string ogg = ReadBytes(Asset("sounds/music.ogg"));
    std::string wav = ReadBytes(Asset("sounds/Coin.wav"));
    struct Case {
        const char* name;
        std::string bytes;
        bool music;
    };
    // The same kinds of damage go through both loaders, as the last field selects. A WAV with half
    // its data is refused, unlike music cut short, which still plays.
    const std::vector<Case> cases = {
        {"missing.ogg", "", true},
        {"empty.ogg", std::string(), true},
        {"noise.ogg", std::string(5000, '\x5a'), true},
        {"headers-cut.ogg", ogg.substr(0, 60), true},
        {"noise.wav", std::string(5000, '\x5a'), false},
        {"header-cut.wav", wav.substr(0, 30), false},
        {"data-cut.wav", wav.substr(0, wav.size() / 2), false},
        {"noise-effect.ogg", std::string(5000, '\x5a'), false},
        {"headers-cut-effect.ogg", ogg.substr(0, 60), false},
    };
    for (const Case& c : cases) {
        std::string path = dir + "/" + c.name;
        if (std::string(c.name) != "missing.ogg") {
            // The temporary stream closes at the end of this statement, so the bytes are on disk
            // before the loader opens the file.
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        std::string error;
        bool loaded = c.music ? OpenMusicStream(path, error) != nullptr : LoadSoundClip(path, 44100, error) != nullptr;
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        // The message must hold more than 20 characters besides the path, so repeating the file
        // name alone isn't enough.
        EXPECT_GT(error.size(), path.size() + 20) << c.name << ": " << error;
    }
}

TEST(SoundFilesTest, MusicCutShortEndsWhereItsDataEnds) {
    std::string dir = testing_support::TestTempDir("sounds");
    std::string ogg = ReadBytes(Asset("sounds/music.ogg"));
    std::string path = dir + "/cut.ogg";
    std::ofstream(path, std::ios::binary) << ogg.substr(0, ogg.size() / 3);
    std::string error;
    auto stream = OpenMusicStream(path, error);
    ASSERT_TRUE(stream) << error;
    // Decoding leaves the stream at its end, so the mixer gets sound from it only after a rewind.
    size_t frames = DecodeAll(*stream).size() / 2;
    EXPECT_GT(frames, 0u);
    AudioMixer mixer(44100);
    mixer.PlayMusic(std::move(stream), true);
    ASSERT_TRUE(stream == nullptr);
    Pull(mixer, frames * 2 + 1000);  // wraps at the cut and goes on
    EXPECT_TRUE(mixer.MusicPlaying());
}

}  // namespace
