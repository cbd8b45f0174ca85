#include "tests/image/fakeencoder.h"

#include <filesystem>
#include <fstream>

namespace vox::test {

EncodeResult FakeEncoder::encode(const std::string &inputPath)
{
    {
        std::lock_guard lock(m_mutex);
        m_calls.push_back(inputPath);
    }
    if (libraryMissing)
        return {EncodeResult::Status::LibraryMissing, "", {}};
    const std::string output = inputPath + ".rbf";
    if (silentPaths.count(inputPath))
        return {EncodeResult::Status::ConverterFailed, output, Text::verbatim(failureReason)};
    std::error_code error;
    std::filesystem::copy_file(inputPath, output, std::filesystem::copy_options::overwrite_existing, error);
    std::ofstream(inputPath + ".rbf.h") << "// encoded\n";
    const bool failed = error || failingPaths.count(inputPath);
    return {failed ? EncodeResult::Status::ConverterFailed : EncodeResult::Status::Ok, output,
            failed ? Text::verbatim(failureReason) : Text()};
}

std::vector<std::string> FakeEncoder::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

} // namespace vox::test
