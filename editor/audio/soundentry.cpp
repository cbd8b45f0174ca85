/*
 * Fills library entries from an audio file's properties and answers questions about its rate and
 * name. MakeSoundEntry and IsStandardRate each read the file anew, and nothing is kept between
 * calls. The extension is judged from the name alone.
 */
#include "editor/audio/soundentry.h"

#include "common/pathtext.h"
#include "media/audiofileinfo.h"
#include "editor/audio/samplingrates.h"

#include <algorithm>
#include <limits>

namespace vox {
namespace {

// Values beyond the 32-bit range stop at its nearer end instead of wrapping: 3000000000 becomes
// 2147483647.
std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

bool MakeSoundEntry(const std::string &path, const std::string &name, CSound &entry, Text &error)
{
    AudioFileInfo info;
    if (!AudioFileInfo::Read(PathFromUtf8(path), info, error))
        return false;
    // Reset only after a successful read, so a failure leaves the caller's entry unchanged.
    entry = CSound{};
    entry.kind = CSound::kSoundFile;
    entry.path = path;
    entry.name = name;
    entry.sampleRate = ClampToInt32(static_cast<std::int64_t>(info.sampleRate));
    entry.bitsPerSample = info.bitsPerSample;
    // Any channel count other than 1 is marked stereo.
    entry.stereo = info.channels == 1 ? 0 : 1;
    entry.lengthMs = ClampToInt32(info.lengthMs);
    entry.extraInfo = ClampToInt32(info.bitRate);
    return true;
}

bool IsStandardRate(const std::string &path)
{
    AudioFileInfo info;
    Text ignored;
    return AudioFileInfo::Read(PathFromUtf8(path), info, ignored) && IsStandardRateValue(info.sampleRate);
}

std::string SoundExtension(const std::string &fileName)
{
    // "a.b.wav" gives "wav"; case is kept, so "A.WAV" gives "WAV", which HasLibraryExtension
    // refuses.
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

} // namespace vox
