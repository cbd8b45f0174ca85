#pragma once

#include "common/text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vox {

// The outcome of encoding one WAV file into the chip's speech format.
struct EncodeResult
{
    enum class Status {
        Ok,              // the converter answered success
        LibraryMissing,  // the codec library could not be loaded; outputPath is ""
        ConverterFailed, // the converter answered 0; outputPath is still the .rbf path
        ExportMissing,   // the library has no converter: nothing was written; outputPath is the .rbf path
        Cancelled,       // the caller cancelled before this file was started; outputPath is ""
    };
    Status status = Status::Ok;
    std::string outputPath; // inputPath + ".rbf", or "" when the library is missing
    Text reason;            // why it failed, in words, when known (not shown by EncodeSound)
    // The encoded sound when it was kept in memory (encodeInMemory): then no file was written.
    // Null when the encoded sound is in the file at outputPath, or nothing was encoded.
    std::shared_ptr<const std::vector<std::uint8_t>> encoded;
};

// Encodes sound files through the codec library. encode() shows nothing and is safe to call
// from several threads at once, so a compile can encode in parallel and report in library order.
class SoundEncoder
{
public:
    virtual ~SoundEncoder() = default;
    virtual EncodeResult encode(const std::string &inputPath) = 0;
    // The same encoding for a caller that only wants the bytes (the compile): where the encoder can,
    // it keeps the encoded sound in memory and writes no file; else it writes the file as encode() does.
    virtual EncodeResult encodeInMemory(const std::string &inputPath) { return encode(inputPath); }
    // Whether encodeInMemory() writes no file of its own, so that a caller has none to look after.
    virtual bool keepsInMemory() { return false; }
    // The caller encodes nothing more: the encoder may start letting go of what it holds while
    // the caller goes on with other work.
    virtual void finished() {}
};

} // namespace vox
