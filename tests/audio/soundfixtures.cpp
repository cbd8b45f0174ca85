/*
 * Makes the sounds the audio tests feed in and runs the outside programs they need. Tone and Noise
 * compute samples, WritePcmWav stores them as a WAV file, and EncodeWithFfmpeg turns such a file
 * into another format by way of RunFfmpeg and RunProgram.
 */
#include "tests/audio/soundfixtures.h"

#include "common/bytewriter.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <random>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char **environ;

namespace vox::test {

std::vector<std::int16_t> Tone(int rate, double seconds, double frequency, double amplitude)
{
    // Rounded, because a product such as 1.2345 x 8000 may land just under 9876 and a plain cast
    // would drop a sample.
    const auto count = static_cast<std::size_t>(std::llround(seconds * rate));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * frequency * double(i) / rate)));
    return samples;
}

std::vector<std::int16_t> Noise(int rate, double seconds, double amplitude)
{
    // Seeded anew on each call, so equal arguments give equal samples; two channels made by the
    // same call are identical.
    std::mt19937 generator(12345);
    std::uniform_real_distribution<double> uniform(-amplitude, amplitude);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::llround(seconds * rate)));
    for (std::int16_t &sample : samples)
        sample = static_cast<std::int16_t>(std::lround(uniform(generator) * 32767.0));
    return samples;
}

void WritePcmWav(const std::filesystem::path &path, int rate, const std::vector<std::vector<std::int16_t>> &channels)
{
    const auto channelCount = static_cast<std::uint16_t>(channels.size());
    // The first channel sets the length for all, and the loop below indexes every channel up to
    // it.
    const std::size_t frames = channels.empty() ? 0 : channels.front().size();
    const auto dataBytes = static_cast<std::uint32_t>(frames * channelCount * 2);
    ByteWriter file;
    file.putBytes("RIFF");
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data chunk's header make 36.
    file.putU32(36 + dataBytes);
    file.putBytes("WAVEfmt ");
    file.putU32(16);
    file.putU16(1);
    file.putU16(channelCount);
    file.putU32(static_cast<std::uint32_t>(rate));
    file.putU32(static_cast<std::uint32_t>(rate) * channelCount * 2);
    file.putU16(static_cast<std::uint16_t>(channelCount * 2));
    file.putU16(16);
    file.putBytes("data");
    file.putU32(dataBytes);
    // Samples are interleaved: one from each channel, then the next frame.
    for (std::size_t i = 0; i < frames; ++i)
        for (const auto &channel : channels)
            file.putU16(static_cast<std::uint16_t>(channel[i]));
    std::ofstream stream(path, std::ios::binary);
    stream.write(reinterpret_cast<const char *>(file.bytes().data()), static_cast<std::streamsize>(file.size()));
    if (!stream)
        throw std::runtime_error("cannot write fixture " + path.string());
}

int RunProgram(const std::string &program, const std::vector<std::string> &arguments)
{
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers lead into words, which must not change from here until the spawn.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    // A child ended by a signal has no exit code and counts as -1.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool RunFfmpeg(const std::vector<std::string> &arguments)
{
    // -nostdin and -y keep ffmpeg from waiting for an answer, even when the target exists.
    std::vector<std::string> words = {"-nostdin", "-v", "error", "-y"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return RunProgram("ffmpeg", words) == 0;
}

bool EncodeWithFfmpeg(const std::filesystem::path &wav, const std::filesystem::path &target)
{
    return RunFfmpeg({"-i", wav.string(), "-b:a", "128k", target.string()});
}

} // namespace vox::test
