// Measures the speech codec for the benchmark script.
//   codec_measure roundtrip mdm|apm FILE.wav   encodes and decodes in memory; prints
//                                              "<snr dB> <bits per sample>"
//   codec_measure snr ORIGINAL.wav DECODED.wav prints the SNR of DECODED against ORIGINAL
//                                              over the original's length
#include "common/wavreader.h"
#include "plugins/tonecodec/speechcodec.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

double SnrDb(const std::vector<std::int16_t> &original, const std::vector<std::int16_t> &decoded)
{
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const double x = original[i];
        const double y = i < decoded.size() ? decoded[i] : 0.0;
        signal += x * x;
        noise += (x - y) * (x - y);
    }
    return noise == 0 ? 999.0 : 10.0 * std::log10(signal / noise);
}

bool Load(const char *path, vox::WavAudio &audio)
{
    std::string error;
    if (vox::WavReader::Read(path, audio, error))
        return true;
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
}

int RoundTrip(const char *formatName, const char *path)
{
    const auto format = vox::codec::FormatFromName(formatName);
    vox::WavAudio audio;
    if (!format || !Load(path, audio))
        return 1;
    const auto encoded = vox::codec::EncodeSpeech(*format, audio.sampleRate, audio.samples);
    vox::codec::DecodedSpeech decoded;
    std::string error;
    if (!vox::codec::DecodeSpeech(encoded, decoded, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const double bits = 8.0 * (encoded.size() - vox::codec::RbfHeader::kSize) / audio.samples.size();
    std::printf("%.2f %.3f\n", SnrDb(audio.samples, decoded.samples), bits);
    return 0;
}

int CompareFiles(const char *originalPath, const char *decodedPath)
{
    vox::WavAudio original, decoded;
    if (!Load(originalPath, original) || !Load(decodedPath, decoded))
        return 1;
    std::printf("%.2f\n", SnrDb(original.samples, decoded.samples));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "roundtrip") == 0)
        return RoundTrip(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "snr") == 0)
        return CompareFiles(argv[2], argv[3]);
    std::fprintf(stderr, "usage: codec_measure roundtrip mdm|apm FILE.wav | snr ORIGINAL.wav DECODED.wav\n");
    return 2;
}
