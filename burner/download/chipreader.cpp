/*
 * Runs inspections of the chip through the programmer. ReadToFile and CheckBlank share readChip,
 * which opens a session, settles the size and passes the bytes in ascending chunks to a callback
 * that writes or examines them. Verify opens a session of its own and leaves the comparison to
 * ChipVerifier. Failures go through fail, which keeps the text for errorString and returns false,
 * so the reason must be read before the next call replaces it.
 */
#include "burner/download/chipreader.h"

#include "burner/download/downloadsink.h"
#include "burner/download/imagefile.h"
#include "burner/download/programmersession.h"
#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "common/savefile.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qb {

ChipReader::ChipReader(C_USBCmd &driver, DownloadSink &sink, PauseFunction pause, const std::atomic<bool> *cancel)
    : m_driver(driver), m_sink(sink), m_pause(std::move(pause)), m_cancel(cancel)
{
}

bool ChipReader::fail(std::string error)
{
    m_error = std::move(error);
    return false;
}

std::string ChipReader::DoneText(std::uint32_t size, const std::filesystem::path &output)
{
    return "Chip read: " + std::to_string(size) + " bytes in " + vox::Utf8FromPath(output.filename());
}

std::string ChipReader::Blank::text() const
{
    if (programmed == 0)
        return "Blank: all " + std::to_string(size) + " bytes are 0xFF";
    char address[16];
    std::snprintf(address, sizeof address, "0x%06X", first);
    return "Not blank: " + std::to_string(programmed) + " of " + std::to_string(size)
        + " bytes are not 0xFF, the first at address " + address;
}

bool ChipReader::readChip(std::uint32_t &size, const ChunkFunction &chunk)
{
    m_error.clear();
    if (!m_driver.CanRead())
        return fail("The programmer driver cannot read the chip.");
    ProgrammerSession session(m_driver, m_sink, m_pause, m_cancel);
    if (!session.open())
        return fail(session.errorString());
    // Only a request for the whole chip needs the chip's own size; a given size is read even when
    // the session knows no chip.
    if (size == 0 && !session.chip())
        return fail("The programmer does not tell the chip's size.");
    if (size == 0)
        size = session.chip()->size;
    std::vector<std::uint8_t> buffer(hx3301::ChunkSize);
    m_sink.progress(0, size);
    for (std::uint32_t done = 0; done < size;) {
        // Looked at between chunks, so a stop takes effect once the current read is over.
        if (m_cancel && m_cancel->load())
            return fail("Stopped.");
        const std::uint32_t count = std::min<std::uint32_t>(size - done, hx3301::ChunkSize);
        std::uint32_t read = 0;
        // A short read counts as a failure, because the callback and the next address both rely on
        // count full bytes.
        if (m_driver.Read(session.handle(), buffer.data(), count, done, read) == 0 || read != count)
            return fail(session.withReason("The chip cannot be read at address " + std::to_string(done)));
        if (!chunk(buffer.data(), count, done))
            return false;
        done += count;
        m_sink.progress(done, size);
    }
    return true;
}

bool ChipReader::ReadToFile(std::uint32_t size, const std::filesystem::path &output, std::uint32_t *read)
{
    vox::SaveFile file(output);
    if (!file.open())
        return fail(file.errorString().english());
    const bool copied = readChip(size, [&](const std::uint8_t *data, std::uint32_t count, std::uint32_t) {
        // fail returns false, so a failed write stores its reason and stops readChip in one
        // expression.
        return file.write(std::span<const std::uint8_t>(data, count)) || fail(file.errorString().english());
    });
    if (read)
        *read = size;
    // commit is reached only when the whole copy succeeded.
    return copied && (file.commit() || fail(file.errorString().english()));
}

bool ChipReader::CheckBlank(Blank &blank)
{
    // The size of 0 asks readChip for the whole chip, and the same field then receives the size
    // found.
    blank = {};
    return readChip(blank.size, [&blank](const std::uint8_t *data, std::uint32_t count, std::uint32_t address) {
        for (std::uint32_t i = 0; i < count; ++i) {
            // The count rises only for bytes other than 0xFF, and its old value is 0 only at the
            // first of them. In a chunk at address 4096, a first such byte at i = 5 sets first to
            // 4101.
            if (data[i] != 0xFF && blank.programmed++ == 0)
                blank.first = address + i;
        }
        return true;
    });
}

bool ChipReader::Verify(const std::filesystem::path &path, std::uint32_t start, ChipVerifier::Result &result)
{
    m_error.clear();
    ImageFile file;
    // Opened before the session, so an unreadable file fails without involving the programmer.
    if (!file.open(path))
        return fail("The file " + vox::Utf8FromPath(path) + " cannot be read.");
    ProgrammerSession session(m_driver, m_sink, m_pause, m_cancel);
    if (!session.open())
        return fail(session.errorString());
    if (DownloadSteps::ChipRefusal(session.chip(), file.size(), start))
        return fail("The file does not fit the chip from address " + std::to_string(start) + ": the chip holds "
                    + std::to_string(session.chip()->size) + " bytes.");
    result = ChipVerifier(m_driver, m_sink).Verify(session.handle(), file, file.size(), start);
    using Outcome = ChipVerifier::Result::Outcome;
    if (result.outcome == Outcome::CannotRead || result.outcome == Outcome::ReadFailed
        || result.outcome == Outcome::FileFailed)
        return fail(result.text());
    return true;
}

} // namespace qb
