// Measures the speech codec for the benchmark script.
//   codec_measure roundtrip mdm|apm FILE.wav   encodes and decodes in memory; prints
//                                              "<snr dB> <bits per sample>"
//   codec_measure snr ORIGINAL.wav DECODED.wav prints the SNR of DECODED against ORIGINAL
//                                              over the original's length
//   codec_measure speed FILE.wav SAMPLES       encodes FILE cut into sounds of SAMPLES samples,
//                                              in both formats; prints for each the processor
//                                              time of the best of 5 runs and a hash of the
//                                              bytes (a faster encoder must keep the hash)
#include "common/wavreader.h"
#include "plugins/tonecodec/speechcodec.h"

#include <algorithm>
#include <cmath>
#include <ctime>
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
    vox::Text error;
    if (vox::WavReader::Read(path, audio, error))
        return true;
    std::fprintf(stderr, "%s\n", error.english().c_str());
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

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + 1e-9 * double(now.tv_nsec);
}

// Processor time rather than wall time: the machine the benchmarks run on is shared.
int Speed(const char *path, const char *samplesText)
{
    vox::WavAudio audio;
    const std::size_t perSound = std::strtoul(samplesText, nullptr, 10);
    if (perSound == 0 || !Load(path, audio))
        return 1;
    const std::span<const std::int16_t> all(audio.samples);
    for (const auto format : {vox::codec::SpeechFormat::Mdm, vox::codec::SpeechFormat::Apm}) {
        double best = 1e9;
        std::uint64_t hash = 0;
        for (int run = 0; run < 5; ++run) {
            hash = 14695981039346656037ull; // FNV-1a
            const double start = ThreadSeconds();
            for (std::size_t at = 0; at < all.size(); at += perSound) {
                const auto sound = all.subspan(at, std::min(perSound, all.size() - at));
                for (const std::uint8_t byte : vox::codec::EncodeSpeech(format, audio.sampleRate, sound))
                    hash = (hash ^ byte) * 1099511628211ull;
            }
            best = std::min(best, ThreadSeconds() - start);
        }
        std::printf("%s %.3f s %016llx\n", std::string(vox::codec::FormatName(format)).c_str(), best,
                    static_cast<unsigned long long>(hash));
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "roundtrip") == 0)
        return RoundTrip(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "snr") == 0)
        return CompareFiles(argv[2], argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "speed") == 0)
        return Speed(argv[2], argv[3]);
    std::fprintf(stderr, "usage: codec_measure roundtrip mdm|apm FILE.wav | snr ORIGINAL.wav DECODED.wav | "
                         "speed FILE.wav SAMPLES\n");
    return 2;
}
