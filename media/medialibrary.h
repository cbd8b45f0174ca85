#pragma once

#include "common/sharedlibrary.h"
#include "media/mediaplugin.h"

namespace vox {

// The VoxMedia library, loaded from the program folder the first time a sound file needs FFmpeg.
// Programs that never read a coded file (a compile, an encode of a WAV) start without mapping
// FFmpeg and the hundred libraries it pulls in. AudioFileInfo::Read, DecodeToMonoPcm and
// ResampleMonoPcm, as the rest of the program sees them, call through here.
class MediaLibrary
{
public:
    // The one instance, loaded on first use; safe from any thread.
    static const MediaLibrary &Instance();

    bool readInfo(const std::filesystem::path &path, AudioFileInfo &info, Text &error) const;
    bool decode(const std::filesystem::path &path, int targetRate, MonoPcm &out, Text &error) const;
    bool resample(const MonoPcm &in, int targetRate, MonoPcm &out, Text &error) const;

    static std::filesystem::path LibraryPath(const std::filesystem::path &programFolder);

private:
    MediaLibrary();
    bool usable(Text &error) const;

    SharedLibrary m_library;
    VoxMediaReadInfoFunction m_readInfo = nullptr;
    VoxMediaDecodeFunction m_decode = nullptr;
    VoxMediaResampleFunction m_resample = nullptr;
};

} // namespace vox
