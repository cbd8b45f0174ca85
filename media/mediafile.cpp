#include "media/mediafile.h"

#include "common/inputfile.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <mutex>

namespace vox {
namespace {

//: %1 is a file, %2 the decoder's reason
Text NotReadable(const std::filesystem::path &path, const std::string &reason)
{
    return VOX_TEXT("CoreTexts", "%1 is not a sound file that can be read (%2)").arg(path.string()).arg(reason);
}

std::string AvErrorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The libraries' own log lines would repeat our messages on the console in a worse form.
void SilenceLibraryLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

} // namespace

MediaFile::~MediaFile()
{
    if (m_format)
        avformat_close_input(&m_format);
}

bool MediaFile::open(const std::filesystem::path &path, Text &error)
{
    SilenceLibraryLog();
    // A pipe or a device would keep the reader waiting, or reading, for ever.
    if (!InputFile::Check(path, error, true))
        return false;

    AVDictionary *options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The "file:" prefix keeps a name such as "http:x.wav" a file name.
    const std::string url = "file:" + path.string();
    const int opened = avformat_open_input(&m_format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        error = NotReadable(path, AvErrorText(opened));
        return false;
    }
    const int found = avformat_find_stream_info(m_format, nullptr);
    if (found < 0) {
        error = NotReadable(path, AvErrorText(found));
        return false;
    }
    const int index = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = VOX_TEXT("CoreTexts", "%1 holds no sound").arg(path.string());
        return false;
    }
    m_audio = m_format->streams[index];
    if (m_audio->codecpar->sample_rate <= 0 || m_audio->codecpar->ch_layout.nb_channels <= 0) {
        error = VOX_TEXT("CoreTexts", "%1 does not say its sampling rate or channels").arg(path.string());
        return false;
    }
    return true;
}

long long MediaFile::declaredSamples() const
{
    if (!m_audio || m_audio->duration == AV_NOPTS_VALUE || m_audio->duration <= 0)
        return -1;
    if (m_format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        return -1;
    return av_rescale_q(m_audio->duration, m_audio->time_base, AVRational{1, m_audio->codecpar->sample_rate});
}

} // namespace vox
