#pragma once

#include "common/text.h"

#include "common/sharedlibrary.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vox {

// The binding to the speech codec library (libToneCodec.so): the one place that knows its
// file name and entry points. Encoding, decoding, the image player, the preview and the pack
// writer all call the library through it.
//
// load() and unload() are called from one thread at a time; once loaded, the calls may run on
// several threads at once (the library keeps its last error per thread).
class ToneCodecLibrary
{
public:
    // The library is loaded from `folder`: the program folder, or a test's folder.
    explicit ToneCodecLibrary(std::filesystem::path folder);
    ToneCodecLibrary(const ToneCodecLibrary &) = delete;
    ToneCodecLibrary &operator=(const ToneCodecLibrary &) = delete;

    // The file name as this platform spells it ("libToneCodec.so"), and its place in `folder`.
    static std::string FileName();
    static std::filesystem::path PathIn(const std::filesystem::path &folder);
    std::filesystem::path path() const { return PathIn(m_folder); }

    // Loads the library unless it is loaded; false with errorString() when it cannot be.
    bool load();
    void unload() { m_library.unload(); }
    bool isLoaded() const { return m_library.isLoaded(); }
    const Text &errorString() const { return m_library.errorString(); }

    // What a call answered. Missing: the library is not loaded or does not export the function.
    enum class Outcome { Done, Failed, Missing };
    enum class Source { Wav, Mp3 };
    enum class Format { Mdm, Apm };

    // A WAV file at its own rate into MDM: writes `output`, no side file.
    Outcome convertWavToMdm(const std::string &input, const std::string &output) const;
    // The same encoding kept in memory: `encoded` receives the encoded sound, and no file is written.
    Outcome encodeWavToMdm(const std::string &input, std::vector<std::uint8_t> &encoded) const;
    // A WAV or MP3 file resampled to `sampleRate` into MDM or APM, written to `output`. The
    // library also writes the mono WAV it encoded (to `intermediate`) and a side file beside
    // `output`; both are removed again, so only the encoded sound stays.
    Outcome convertWithResample(Source source, Format format, const std::string &input,
                                const std::string &intermediate, const std::string &output, int sampleRate) const;
    // The export behind convertWithResample: "ConvertMP3ToAPMWithResample" …
    static const char *ResampleConverterName(Source source, Format format);
    // An encoded sound file (.rbf) into a 16-bit mono WAV file.
    Outcome decodeToWav(const std::string &encoded, const std::string &wav) const;
    // The encoded sound at the start of `bytes`: its rate and sample count, and with `samples`
    // not null its samples (room for `capacity` of them).
    Outcome decodeSound(std::span<const std::uint8_t> bytes, std::int16_t *samples, std::size_t capacity,
                        std::uint32_t &sampleRate, std::uint32_t &sampleCount) const;
    // Whether the loaded library exports the function `name`.
    bool exports(const char *name) const { return m_library.symbol(name) != nullptr; }

    // Why the last call on this thread failed, in the library's words ("" when it gives none).
    std::string lastError() const;

private:
    std::filesystem::path m_folder;
    SharedLibrary m_library;
};

} // namespace vox
