#pragma once

#include "editor/audio/soundencoder.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vox::test {

// An encoder whose "encoded" file is a copy of the input file, so every file's bytes are known in
// advance. It also writes the ".rbf.h" file and records every call. Safe from several threads.
class FakeEncoder : public SoundEncoder
{
public:
    bool libraryMissing = false;
    std::set<std::string> failingPaths; // the converter answers 0 but leaves its output
    std::set<std::string> silentPaths;  // the converter answers 0 and writes nothing
    std::string failureReason;          // the reason a failing converter gives
    // encodeInMemory() keeps the copy in memory and writes no file (but for the failing paths).
    bool inMemory = false;

    EncodeResult encode(const std::string &inputPath) override;
    EncodeResult encodeInMemory(const std::string &inputPath) override;
    bool keepsInMemory() override { return inMemory; }

    std::vector<std::string> calls() const;

private:
    void record(const std::string &inputPath);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

} // namespace vox::test
