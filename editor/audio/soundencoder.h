#pragma once

#include "common/text.h"

#include <string>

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
};

// Encodes sound files through the codec library. encode() shows nothing and is safe to call
// from several threads at once, so a compile can encode in parallel and report in library order.
class SoundEncoder
{
public:
    virtual ~SoundEncoder() = default;
    virtual EncodeResult encode(const std::string &inputPath) = 0;
    // The caller encodes nothing more: the encoder may start letting go of what it holds while
    // the caller goes on with other work.
    virtual void finished() {}
};

} // namespace vox
