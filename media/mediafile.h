#pragma once

#include "common/text.h"

#include <filesystem>
#include <string>

struct AVFormatContext;
struct AVStream;

namespace vox {

// A sound file opened with libavformat, with its best audio stream found. Only the local file
// protocol is allowed, so a file name or a playlist inside a file never reaches the network
// or another protocol.
class MediaFile
{
public:
    MediaFile() = default;
    ~MediaFile();
    MediaFile(const MediaFile &) = delete;
    MediaFile &operator=(const MediaFile &) = delete;

    // Opens `path` and reads its stream information; on failure `error` says why in words.
    bool open(const std::filesystem::path &path, Text &error);

    AVFormatContext *format() const { return m_format; }
    AVStream *audioStream() const { return m_audio; }
    // The length the file declares, in samples of its audio stream; -1 when it declares none or
    // only guessed it from the bit rate.
    long long declaredSamples() const;

private:
    AVFormatContext *m_format = nullptr;
    AVStream *m_audio = nullptr;
};

} // namespace vox
