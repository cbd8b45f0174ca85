#pragma once

#include "common/sharedlibrary.h"
#include "editor/audio/soundencoder.h"

#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

namespace vox {

// The SoundEncoder over the ToneCodec library. The library is loaded from the program folder on
// the first call and released when the encoder goes, so one encoder per compile loads it once;
// each call runs "ConvertWAVToMDM" (input, input + ".rbf", input + ".rbf"). Calls may run on
// several threads at once.
class ToneCodecEncoder : public SoundEncoder
{
public:
    explicit ToneCodecEncoder(std::filesystem::path programFolder);
    ToneCodecEncoder(); // the running program's folder
    ~ToneCodecEncoder() override;

    EncodeResult encode(const std::string &inputPath) override;
    // Pauses and releases the library on a thread of its own, overlapping the caller's work. A
    // later encode() answers LibraryMissing.
    void finished() override;

    // The library's file name as this platform spells it ("libToneCodec.so").
    static std::string LibraryFileName();
    // Where the library lies in `programFolder`.
    static std::filesystem::path LibraryPath(const std::filesystem::path &programFolder);

private:
    void load();
    void release();

    std::filesystem::path m_programFolder;
    std::once_flag m_loadOnce;
    SharedLibrary m_library;
    std::atomic<bool> m_finished{false};
    std::jthread m_releasing; // declared last: joined before the library goes
};

} // namespace vox
