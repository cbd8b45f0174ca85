/*
 * Encodes a sound by copying its bytes, to a file beside the input or into memory, and fails on
 * request for chosen paths. Both ways record the call first, under a mutex, so tests can count the
 * attempts, failed ones included. The in-memory way hands over to the file way whenever a failure
 * is set up, which keeps the failure rules in one place.
 */
#include "tests/image/fakeencoder.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace vox::test {

EncodeResult FakeEncoder::encode(const std::string &inputPath)
{
    record(inputPath);
    if (libraryMissing)
        return {EncodeResult::Status::LibraryMissing, "", {}, {}};
    const std::string output = inputPath + ".rbf";
    // Checked before anything is written; the result still names the output path, though no file
    // is made there.
    if (silentPaths.count(inputPath))
        return {EncodeResult::Status::ConverterFailed, output, Text::verbatim(failureReason), {}};
    std::error_code error;
    std::filesystem::copy_file(inputPath, output, std::filesystem::copy_options::overwrite_existing, error);
    std::ofstream(inputPath + ".rbf.h") << "// encoded\n";
    // A failing path has its copy and its ".rbf.h" written by now, so the caller is left with
    // files to deal with. A copy that goes wrong counts as a failure too.
    const bool failed = error || failingPaths.count(inputPath);
    return {failed ? EncodeResult::Status::ConverterFailed : EncodeResult::Status::Ok, output,
            failed ? Text::verbatim(failureReason) : Text(), {}};
}

EncodeResult FakeEncoder::encodeInMemory(const std::string &inputPath)
{
    // This comes before record(), because encode() records the call itself and it would otherwise
    // be counted twice.
    if (!inMemory || libraryMissing || failingPaths.count(inputPath) || silentPaths.count(inputPath))
        return encode(inputPath);
    record(inputPath);
    std::ifstream input(inputPath, std::ios::binary);
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(input),
                                                             std::istreambuf_iterator<char>());
    return {EncodeResult::Status::Ok, inputPath + ".rbf", {}, std::move(bytes)};
}

void FakeEncoder::record(const std::string &inputPath)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back(inputPath);
}

std::vector<std::string> FakeEncoder::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

} // namespace vox::test
