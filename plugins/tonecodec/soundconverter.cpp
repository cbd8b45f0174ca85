#include "plugins/tonecodec/soundconverter.h"

#include "common/fileread.h"
#include "common/pathtext.h"
#include "common/regularfile.h"
#include "common/savefile.h"
#include "common/wavwriter.h"
#include "plugins/tonecodec/speechcodec.h"

#include <cstdint>
#include <limits>

namespace vox::codec {

namespace {

constexpr int kHighestRate = 384000;
// What a conversion writes is a working file: the compile and the pack writer read it back and
// delete it, and only their own result must survive a power cut. A sync per file would cost a
// compile of 510 sounds over a thousand waits for the disk.
constexpr SaveFile::Sync kWorkingFile = SaveFile::Sync::RenameOnly;

std::string SideFileText(const std::filesystem::path &output, SpeechFormat format, int sampleRate,
                         std::size_t sampleCount, std::size_t byteCount)
{
    std::string name = Utf8FromPath(output.filename());
    for (std::size_t at = name.find("*/"); at != std::string::npos; at = name.find("*/"))
        name.replace(at, 2, "*_/");
    return "/* " + name + ": a chip speech sound encoded by ToneCodec */\n" + "#define RBF_FORMAT \"" +
           std::string(FormatName(format)) + "\"\n" + "#define RBF_SAMPLE_RATE " + std::to_string(sampleRate) +
           "\n" + "#define RBF_SAMPLE_COUNT " + std::to_string(sampleCount) + "\n" + "#define RBF_BYTE_COUNT " +
           std::to_string(byteCount) + "\n";
}

// Encoded files lie beside their sound, inside a project's sound folder: a link in their place is
// replaced, never written through.
bool WriteEncoded(const std::filesystem::path &path, std::span<const std::uint8_t> bytes, std::string &error)
{
    return InEnglish(error, [&](Text &reason) {
        return SaveFile::writeWhole(path, bytes, reason, nullptr, SaveFile::Links::Replace, kWorkingFile);
    });
}

bool WriteText(const std::filesystem::path &path, const std::string &text, std::string &error)
{
    return WriteEncoded(path, {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()}, error);
}

// The same file, by another name, a link or a symbolic link; a path that names nothing yet is not
// the (existing) source. Two stat calls, where resolving both names would walk every folder.
bool SamePlace(const std::filesystem::path &a, const std::filesystem::path &b)
{
    std::error_code ignored;
    return !b.empty() && std::filesystem::equivalent(a, b, ignored);
}

// The encoded header counts the samples in 32 bits.
bool CheckLength(const std::filesystem::path &source, const WavAudio &sound, std::string &error)
{
    if (sound.samples.size() <= std::numeric_limits<std::uint32_t>::max())
        return true;
    error = Utf8FromPath(source) + ": the sound is too long";
    return false;
}

} // namespace

bool SoundConversion::run(std::string &error) const
{
    // Nothing a conversion writes or cleans up may be the sound it reads.
    if (SamePlace(source, output) || SamePlace(source, intermediate) || SamePlace(source, sideFile)) {
        error = Utf8FromPath(source) + ": the converted files would overwrite the source";
        return false;
    }
    if (targetRate && (*targetRate <= 0 || *targetRate > kHighestRate)) {
        error = "the sample rate " + std::to_string(*targetRate) + " Hz is not usable";
        removeWritten();
        return false;
    }
    WavAudio sound;
    if (!LoadSound(source, kind, targetRate.value_or(0), sound, error) || !writeAll(sound, error)) {
        removeWritten();
        return false;
    }
    return true;
}

bool SoundConversion::writeAll(const WavAudio &sound, std::string &error) const
{
    if (!CheckLength(source, sound, error))
        return false;
    if (!intermediate.empty() && !InEnglish(error, [&](Text &reason) {
            return WavWriter::Write(intermediate, sound.sampleRate, sound.samples, reason, kWorkingFile);
        }))
        return false;
    const std::vector<std::uint8_t> encoded =
        EncodeSpeech(format, static_cast<std::uint32_t>(sound.sampleRate), sound.samples);
    if (!WriteEncoded(output, encoded, error))
        return false;
    return sideFile.empty() ||
           WriteText(sideFile, SideFileText(output, format, sound.sampleRate, sound.samples.size(), encoded.size()),
                     error);
}

void SoundConversion::removeWritten() const
{
    for (const auto *path : {&output, &intermediate, &sideFile})
        if (!path->empty())
            RemoveFailedOutput(*path);
}

bool EncodeWavFile(const std::filesystem::path &source, std::vector<std::uint8_t> &encoded, std::string &error)
{
    WavAudio sound;
    if (!LoadSound(source, SourceKind::Wav, 0, sound, error) || !CheckLength(source, sound, error))
        return false;
    encoded = EncodeSpeech(SpeechFormat::Mdm, static_cast<std::uint32_t>(sound.sampleRate), sound.samples);
    return true;
}

bool DecodeSoundFile(const std::filesystem::path &encoded, const std::filesystem::path &wav, std::string &error)
{
    std::vector<std::uint8_t> bytes;
    if (!InEnglish(error, [&](Text &reason) { return ReadWholeFile(encoded, bytes, reason); }))
        return false;
    DecodedSpeech speech;
    if (!DecodeSpeech(bytes, speech, error)) {
        error = Utf8FromPath(encoded) + ": " + error;
        return false;
    }
    if (speech.header.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
        error = Utf8FromPath(encoded) + ": the sample rate is out of range";
        return false;
    }
    return InEnglish(error, [&](Text &reason) {
        return WavWriter::Write(wav, static_cast<int>(speech.header.sampleRate), speech.samples, reason);
    });
}

} // namespace vox::codec
