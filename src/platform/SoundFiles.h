#pragma once

#include <memory>
#include <string>

#include "platform/AudioMixer.h"

namespace eng {

// A whole effect file (.wav, or .ogg decoded whole) converted to the mixer's format at `rate`;
// nothing and `error` naming the file when it cannot be read.
std::unique_ptr<SoundClip> LoadSoundClip(const std::string& file, int rate, std::string& error);

// An .ogg file opened for streaming; nothing and `error` naming the file when its headers do not
// read. A stream that breaks off later ends there.
std::unique_ptr<MusicStream> OpenMusicStream(const std::string& file, std::string& error);

}  // namespace eng
