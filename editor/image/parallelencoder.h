#pragma once

#include "editor/audio/soundencoder.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace vox {

// Encodes many sound files at once, a number of jobs at a time, in memory where the encoder can
// (SoundEncoder::encodeInMemory). Each distinct path is encoded once, so two entries naming one
// file never write the same output together.
class ParallelEncoder
{
public:
    // Called on the thread that runs EncodeAll with the files done so far and their total.
    using Progress = std::function<void(int done, int total)>;

    // The jobs used when none is asked for: one per core.
    static int DefaultJobs();

    // The result of every path, in the order of `paths`. When `cancel` becomes true the jobs take
    // no new file; the files not started then answer Status::Cancelled.
    static std::vector<EncodeResult> EncodeAll(SoundEncoder &encoder, const std::vector<std::string> &paths, int jobs,
                                               const Progress &progress, const std::atomic<bool> *cancel = nullptr);
};

} // namespace vox
