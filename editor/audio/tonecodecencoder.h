#pragma once

#include "common/tonecodeclibrary.h"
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
    // Without a file when the library offers that; a library that does not is asked for the file.
    EncodeResult encodeInMemory(const std::string &inputPath) override;
    // Loads the library to learn whether it can.
    bool keepsInMemory() override;
    // Pauses and releases the library on a thread of its own, overlapping the caller's work. A
    // later encode() answers LibraryMissing.
    void finished() override;

private:
    void release();
    // Loads the library once; false with `refusal` when nothing can be encoded.
    bool ready(EncodeResult &refusal);

    ToneCodecLibrary m_codec;
    std::once_flag m_loadOnce;
    bool m_encodesInMemory = false; // set once, with the library's loading
    std::atomic<bool> m_finished{false};
    std::jthread m_releasing; // declared last: joined before the library goes
};

} // namespace vox
