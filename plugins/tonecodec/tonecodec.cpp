// The exported entry points of libToneCodec. Each one catches everything: nothing but an int
// crosses the library's boundary.
#include "common/plugins/tonecodec.h"

#include "common/pathtext.h"
#include "common/plugins/export.h"

#include "plugins/tonecodec/soundconverter.h"
#include "plugins/tonecodec/speechcodec.h"

#include <algorithm>
#include <string>
#include <vector>


namespace {

using vox::codec::SoundConversion;
using vox::codec::SourceKind;
using vox::codec::SpeechFormat;

// One message per thread: a caller must ask for the error on the thread whose call failed, and
// calls on other threads cannot overwrite it.
thread_local std::string lastError;

// Records the outcome and turns it into the exported result, 1 for success and 0 for failure.
// Success clears the message, so an old error does not outlive a later good call.
int Finish(bool ok, const std::string &error)
{
    lastError = ok ? std::string() : error;
    return ok ? 1 : 0;
}

// Runs `work`, which returns success and fills `error` on failure, and turns an exception into an
// ordinary failure with an "internal error" message. An exception must not unwind into a caller
// that may be C code.
template<typename Work>
int Guarded(Work work)
{
    try {
        std::string error;
        const bool ok = work(error);
        return Finish(ok, error);
    } catch (const std::exception &e) {
        return Finish(false, std::string("internal error: ") + e.what());
    } catch (...) {
        return Finish(false, "internal error");
    }
}

// Shared body of the four ...WithResample exports, which differ in source kind and format.
// `intermediate` may be null, which leaves the path empty and writes no such file.
int ConvertWithResample(SourceKind kind, SpeechFormat format, const char *source, const char *intermediate,
                        const char *output, int sampleRate)
{
    return Guarded([&](std::string &error) {
        if (!source || !output) {
            error = "no source or output path given";
            return false;
        }
        SoundConversion conversion;
        conversion.output = vox::PathFromUtf8(output);
        conversion.source = vox::PathFromUtf8(source);
        conversion.kind = kind;
        // Assigning sets the optional, so 0 does not mean "keep the rate" here: run() refuses it,
        // as it does negative rates and those above 384000.
        conversion.targetRate = sampleRate;
        conversion.format = format;
        if (intermediate)
            conversion.intermediate = vox::PathFromUtf8(intermediate);
        // The suffix is added to the whole output name: a.rbf gets a.rbf.h for MDM and a.rbf.apm
        // for APM.
        conversion.sideFile = vox::PathFromUtf8(std::string(output) + (format == SpeechFormat::Mdm ? ".h" : ".apm"));
        return conversion.run(error);
    });
}

} // namespace

extern "C" {

// The third argument (the output path again, from the compiler) is accepted and not used: the compile
// only ever deleted the side file, so it is no longer written, which saves a file per sound.
VOX_PLUGIN_EXPORT int ConvertWAVToMDM(const char *input, const char *output, const char * /*sideBase*/)
{
    return Guarded([&](std::string &error) {
        if (!input || !output) {
            error = "no input or output path given";
            return false;
        }
        // The defaults of SoundConversion do the rest: WAV source, its own rate, MDM, and no
        // intermediate or side file.
        SoundConversion conversion;
        conversion.source = vox::PathFromUtf8(input);
        conversion.output = vox::PathFromUtf8(output);
        return conversion.run(error);
    });
}

// The compile's way: the encoded sound goes straight into the image, with no file written, read
// back and deleted per sound.
VOX_PLUGIN_EXPORT int ToneCodecEncodeWAVToMDM(const char *input, EncodedSoundSink sink, void *context)
{
    return Guarded([&](std::string &error) {
        if (!input || !sink) {
            error = "no input path or receiver given";
            return false;
        }
        std::vector<std::uint8_t> encoded;
        if (!vox::codec::EncodeWavFile(vox::PathFromUtf8(input), encoded, error))
            return false;
        // Called once, after encoding has succeeded. The bytes belong to a local vector, so the
        // receiver must copy what it wants to keep before it returns.
        sink(context, encoded.data(), encoded.size());
        return true;
    });
}

VOX_PLUGIN_EXPORT int ConvertWAVToAPMWithResample(const char *source, const char *intermediate, const char *output,
                                                 int sampleRate)
{
    return ConvertWithResample(SourceKind::Wav, SpeechFormat::Apm, source, intermediate, output, sampleRate);
}

VOX_PLUGIN_EXPORT int ConvertMP3ToAPMWithResample(const char *source, const char *intermediate, const char *output,
                                                 int sampleRate)
{
    return ConvertWithResample(SourceKind::Mp3, SpeechFormat::Apm, source, intermediate, output, sampleRate);
}

VOX_PLUGIN_EXPORT int ConvertWAVToMDMWithResample(const char *source, const char *intermediate, const char *output,
                                                 int sampleRate)
{
    return ConvertWithResample(SourceKind::Wav, SpeechFormat::Mdm, source, intermediate, output, sampleRate);
}

VOX_PLUGIN_EXPORT int ConvertMP3ToMDMWithResample(const char *source, const char *intermediate, const char *output,
                                                 int sampleRate)
{
    return ConvertWithResample(SourceKind::Mp3, SpeechFormat::Mdm, source, intermediate, output, sampleRate);
}

VOX_PLUGIN_EXPORT int ToneCodecDecodeToWAV(const char *encoded, const char *wav)
{
    return Guarded([&](std::string &error) {
        if (!encoded || !wav) {
            error = "no input or output path given";
            return false;
        }
        return vox::codec::DecodeSoundFile(vox::PathFromUtf8(encoded), vox::PathFromUtf8(wav), error);
    });
}

// Can be used in two calls: one with null `samples` to learn rate and count, then one with a
// buffer of at least that many samples.
VOX_PLUGIN_EXPORT int ToneCodecDecodeSound(const uint8_t *bytes, size_t size, int16_t *samples, size_t capacity,
                                          uint32_t *sampleRate, uint32_t *sampleCount)
{
    return Guarded([&](std::string &error) {
        if (!bytes || !sampleRate || !sampleCount) {
            error = "no sound or result given";
            return false;
        }
        vox::codec::DecodedSpeech speech;
        if (!vox::codec::ProbeSpeech({bytes, size}, speech.header, error))
            return false;
        *sampleRate = speech.header.sampleRate;
        *sampleCount = speech.header.sampleCount;
        if (!samples)
            return true;
        // Rate and count are already set at this point, so a caller with too little room learns
        // how much to provide.
        if (capacity < speech.header.sampleCount) {
            error = "room for " + std::to_string(capacity) + " samples, the sound holds " +
                    std::to_string(speech.header.sampleCount);
            return false;
        }
        if (!vox::codec::DecodeSpeech({bytes, size}, speech, error))
            return false;
        std::copy(speech.samples.begin(), speech.samples.end(), samples);
        return true;
    });
}

// Gives the message of this thread's last call, empty if it succeeded. The pointer refers to the
// thread's own string, which that thread's next exported call may change or reallocate, so copy
// the text first.
VOX_PLUGIN_EXPORT const char *ToneCodecLastError(void)
{
    return lastError.c_str();
}

} // extern "C"
