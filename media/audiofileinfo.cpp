/*
 * Fills an AudioFileInfo from the stream and container headers that MediaFile has opened, without
 * decoding the sound.
 */
#include "media/audiofileinfo.h"

#include "media/mediafile.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace vox {
namespace {

// Truncated towards zero, in exact integer arithmetic: 1.2345 s gives 1234 ms.
std::int64_t LengthMs(const AVFormatContext &format, const AVStream &stream)
{
    // The stream's own duration counts in time_base units: 54442 ticks of 1/44100 s give 54442 *
    // 1000 / 44100 = 1234 ms. The container's duration, in microseconds, is the fallback, and 0
    // means neither is known.
    if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0)
        return av_rescale_rnd(stream.duration, std::int64_t(stream.time_base.num) * 1000, stream.time_base.den,
                              AV_ROUND_DOWN);
    if (format.duration != AV_NOPTS_VALUE && format.duration > 0)
        return format.duration / (AV_TIME_BASE / 1000);
    return 0;
}

} // namespace

bool AudioFileInfo::Read(const std::filesystem::path &path, AudioFileInfo &info, Text &error)
{
    // Reset first, so a failed open leaves the defaults and not an earlier file's values.
    info = AudioFileInfo{};
    MediaFile media;
    if (!media.open(path, error))
        return false;
    const AVStream &stream = *media.audioStream();
    const AVCodecParameters &codec = *stream.codecpar;
    info.sampleRate = codec.sample_rate;
    info.channels = codec.ch_layout.nb_channels;
    // A stored size of 0 means the format states none, and the default of 16 stays.
    if (codec.bits_per_coded_sample > 0)
        info.bitsPerSample = codec.bits_per_coded_sample;
    info.lengthMs = LengthMs(*media.format(), stream);
    // The container's rate stands in when the stream has none; a negative one becomes 0.
    info.bitRate = codec.bit_rate > 0 ? codec.bit_rate : std::max<std::int64_t>(media.format()->bit_rate, 0);
    return true;
}

} // namespace vox
