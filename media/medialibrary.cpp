#include "media/medialibrary.h"

#include "common/pathtext.h"
#include "common/inputfile.h"
#include "common/programfolder.h"
#include "common/soundlength.h"
#include "common/wavformat.h"

namespace vox {

const MediaLibrary &MediaLibrary::Instance()
{
    static const MediaLibrary library;
    return library;
}

namespace {

bool IsWavFile(const std::filesystem::path &path)
{
    const std::string extension = Utf8FromPath(path.extension());
    return extension == ".wav" || extension == ".WAV";
}

// The header of a WAV file our own reader takes, as the compile reads the file.
bool ReadWavInfo(const std::filesystem::path &path, AudioFileInfo &info, Text &error)
{
    InputFile file;
    WavLayout layout;
    if (!file.open(path)) {
        error = file.errorString();
        return false;
    }
    if (!ReadWavLayout(file, layout, error))
        return false;
    info.sampleRate = layout.format.sampleRate;
    info.channels = layout.format.channels;
    info.bitsPerSample = layout.format.bitsPerSample;
    info.lengthMs = SoundLengthMs(layout.frameCount(), layout.format.sampleRate);
    info.bitRate = static_cast<std::int64_t>(layout.format.sampleRate) * layout.format.blockAlign * 8;
    return true;
}

} // namespace

MediaLibrary::MediaLibrary()
{
#ifdef VOX_WITHOUT_MEDIA_LIBRARY
    return; // this build has no VoxMedia to load
#endif
    // FFmpeg and the libraries it pulls in keep global state: never unmapped, even when a library
    // that loaded this one (ToneCodec) is released.
    if (m_library.load(LibraryPath(ProgramFolder()), true)) {
        m_readInfo = m_library.function<VoxMediaReadInfoFunction>(VOX_MEDIA_READ_INFO);
        m_decode = m_library.function<VoxMediaDecodeFunction>(VOX_MEDIA_DECODE);
        m_resample = m_library.function<VoxMediaResampleFunction>(VOX_MEDIA_RESAMPLE);
    }
}

std::filesystem::path MediaLibrary::LibraryPath(const std::filesystem::path &programFolder)
{
    return programFolder / PathFromUtf8(SharedLibrary::platformFileName("VoxMedia"));
}

bool MediaLibrary::usable(Text &error) const
{
    if (m_readInfo && m_decode && m_resample)
        return true;
#ifdef VOX_WITHOUT_MEDIA_LIBRARY
    error = VOX_TEXT("CoreTexts", "Reading MP3 and WMA files and changing a sound's sampling rate need the FFmpeg readers, which this "
                                  "Windows build leaves out; WAV files at the standard rates are read without them.");
    return false;
#endif
    //: %1 is the sound file reader's library file, %2 why it cannot be loaded
    error = VOX_TEXT("CoreTexts", "The sound file reader (%1) cannot be loaded: %2")
                .arg(SharedLibrary::platformFileName("VoxMedia"))
                .arg(m_library.isLoaded() ? VOX_TEXT("CoreTexts", "it lacks its entry points") : m_library.errorString());
    return false;
}

bool MediaLibrary::readInfo(const std::filesystem::path &path, AudioFileInfo &info, Text &error) const
{
    info = AudioFileInfo{};
    // A WAV file our reader takes is described as the compile reads it; FFmpeg misreads some
    // (24 valid bits in 32-bit containers, a data size left open).
    if (IsWavFile(path)) {
        Text wavError;
        if (ReadWavInfo(path, info, wavError))
            return true;
#ifdef VOX_WITHOUT_MEDIA_LIBRARY
        error = wavError;
        return false;
#endif
    }
    return usable(error) && m_readInfo(&path, &info, &error) != 0;
}

bool MediaLibrary::decode(const std::filesystem::path &path, int targetRate, MonoPcm &out, Text &error) const
{
    return usable(error) && m_decode(&path, targetRate, &out, &error) != 0;
}

bool MediaLibrary::resample(const MonoPcm &in, int targetRate, MonoPcm &out, Text &error) const
{
    return usable(error) && m_resample(&in, targetRate, &out, &error) != 0;
}

// The program's side of the readers whose FFmpeg bodies live in VoxMedia.
bool AudioFileInfo::Read(const std::filesystem::path &path, AudioFileInfo &info, Text &error)
{
    return MediaLibrary::Instance().readInfo(path, info, error);
}

bool DecodeToMonoPcm(const std::filesystem::path &path, int targetRate, MonoPcm &out, Text &error)
{
    return MediaLibrary::Instance().decode(path, targetRate, out, error);
}

bool ResampleMonoPcm(const MonoPcm &in, int targetRate, MonoPcm &out, Text &error)
{
    return MediaLibrary::Instance().resample(in, targetRate, out, error);
}

} // namespace vox
