/*
 * Reads the install's identifier from the data directory, or makes and stores one when the file is
 * absent or unusable. Stored text is trimmed, checked and lowercased; otherwise NewId draws random
 * hex digits and the result is written back. Both paths return 32 lowercase hex characters, even
 * when the write fails.
 */
#include "platform/DeviceId.h"

#include <cctype>
#include <cstdint>
#include <random>
#include <string_view>

#include "platform/Files.h"
#include "platform/Log.h"

namespace eng {

namespace {

constexpr size_t kIdLength = 32;

// The view points into the caller's string, so it must not outlive it; text of only whitespace
// comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

bool IsValidId(std::string_view text) {
    if (text.size() != kIdLength) {
        return false;
    }
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Each 32-bit word yields eight digits, lowest four bits first: a word ending in 0x1f adds 'f',
// then '1'. Four words fill the id.
std::string NewId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    id.reserve(kIdLength);
    while (id.size() < kIdLength) {
        // random_device hands out at least 32 random bits per call.
        uint32_t word = static_cast<uint32_t>(device());
        for (int i = 0; i < 8 && id.size() < kIdLength; ++i) {
            id += kDigits[word & 0xFu];
            word >>= 4;
        }
    }
    return id;
}

}  // namespace

std::string GetOrCreateDeviceId(const std::string& dataDirectory) {
    const std::string path = files::Join(dataDirectory, "device_id");
    if (const std::optional<std::string> stored = files::ReadText(path)) {
        const std::string_view trimmed = Trim(*stored);
        if (IsValidId(trimmed)) {
            // Hand-edited ids may be in capitals; callers always see one spelling.
            std::string id(trimmed);
            for (char& c : id) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            return id;
        }
        Log::Warning("device id file " + path + " does not hold a 32-character hex id; making a new one");
    }
    // A missing or unreadable file reaches this point without a warning.
    const std::string id = NewId();
    std::string error;
    if (!files::WriteTextAtomic(path, id + "\n", &error)) {
        // The id still serves this session; the next start will try to store one again.
        Log::Error("device id not saved: " + error);
    }
    return id;
}

}  // namespace eng
