/*
 * Encodes named records, texts and sound lists as bytes and decodes them again, so each write
 * method and its read counterpart must keep the same field order and widths. The reader's public
 * read methods answer false at the first missing or invalid value and keep the reason with its
 * position, and a caller has to stop there. Counts and lengths taken from the file are compared
 * with the bytes that remain before they are relied on.
 */
#include "editor/project/projectarchive.h"

#include "common/textencoding.h"

namespace vox {
namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kSchema = 1;
constexpr std::uint16_t kMaxClassNameLength = 63;
constexpr std::uint16_t kWideTextMarker = 0xFFFE;
// The smallest a stored sound entry can be: six integers and two one-byte text lengths.
constexpr std::size_t kMinSoundEntryBytes = 6 * 4 + 2;

} // namespace

void ProjectArchiveWriter::writeNamedObjectTag(std::string_view className)
{
    m_writer.putU16(kNewClassTag);
    m_writer.putU16(kSchema);
    // The reader refuses names longer than kMaxClassNameLength, so a class name written here must
    // stay within 63 bytes to be readable again.
    m_writer.putU16(static_cast<std::uint16_t>(className.size()));
    m_writer.putBytes(className);
}

void ProjectArchiveWriter::writeText(std::string_view text)
{
    const std::uint64_t length = text.size();
    // A length of 254 fits the single byte; 255 does not, because 0xFF announces the longer form.
    // The middle form stops at 0xFFFD, since the reader takes 0xFFFE there for the wide text
    // marker, so a text of 65534 bytes already gets the 32-bit length.
    if (length < 0xFF) {
        m_writer.putU8(static_cast<std::uint8_t>(length));
    } else if (length < 0xFFFE) {
        m_writer.putU8(0xFF);
        m_writer.putU16(static_cast<std::uint16_t>(length));
    } else {
        m_writer.putU8(0xFF);
        m_writer.putU16(0xFFFF);
        m_writer.putU32(static_cast<std::uint32_t>(length));
    }
    m_writer.putBytes(text);
}

void ProjectArchiveWriter::writeSoundList(const CSoundList &list)
{
    // The count comes first, then the fields of each entry in the order readSound expects; a
    // change here needs the same change there.
    writeInt(list.count());
    for (const CSound &sound : list) {
        writeInt(sound.kind);
        writeText(sound.path);
        writeText(sound.name);
        writeInt(sound.sampleRate);
        writeInt(sound.bitsPerSample);
        writeInt(sound.stereo);
        writeInt(sound.lengthMs);
        writeInt(sound.extraInfo);
    }
}

ProjectArchiveReader::ProjectArchiveReader(std::span<const std::uint8_t> bytes)
    : m_reader(bytes)
{
}

bool ProjectArchiveReader::fail(const Text &what)
{
    // Only the first failure is kept, as it lies closest to the actual fault. The result is false
    // in every case, so callers can return the call directly.
    if (m_error.empty())
        //: %1 says what is wrong, %2 where in the file
        m_error = VOX_TEXT("CoreTexts", "%1 (at byte %2)").arg(what).arg(m_reader.position());
    return false;
}

bool ProjectArchiveReader::readNamedObjectTag(std::string_view expectedClassName)
{
    const std::string expected(expectedClassName);
    std::uint16_t tag = 0, schema = 0, nameLength = 0;
    std::string className;
    if (!m_reader.readU16(tag) || !m_reader.readU16(schema) || !m_reader.readU16(nameLength))
        //: %1 is the name of a record of the project file
        return fail(VOX_TEXT("CoreTexts", "The file ends before the %1 record").arg(expected));
    // The name length is bounded before the name is read, so a damaged value, which could be as
    // high as 65535, is reported as damage and never used as a size.
    if (tag != kNewClassTag || schema != kSchema || nameLength > kMaxClassNameLength)
        return fail(VOX_TEXT("CoreTexts", "The %1 record is missing or damaged").arg(expected));
    if (!m_reader.readBytes(nameLength, className))
        return fail(VOX_TEXT("CoreTexts", "The file ends inside the %1 record").arg(expected));
    if (className != expected)
        return fail(VOX_TEXT("CoreTexts", "Expected the %1 record, found \"%2\"").arg(expected).arg(className));
    return true;
}

bool ProjectArchiveReader::readInt(std::int32_t &value)
{
    return m_reader.readI32(value) || fail(VOX_TEXT("CoreTexts", "The file ends early"));
}

// Lengths come as one byte, 0xFF + u16, or 0xFF 0xFFFF + u32 (and a u64 beyond that); the u16
// value 0xFFFE announces a text of 16-bit characters, whose length follows in the same forms.
bool ProjectArchiveReader::readLength(std::uint64_t &length, bool &wide)
{
    wide = false;
    // Runs at most twice. The bytes of 0xFF, 0xFFFE, 5 set `wide` on the first pass and give
    // length 5 on the second. A second 0xFFFE is no longer a marker and is taken as the length
    // 65534.
    for (;;) {
        std::uint8_t shortLength = 0;
        if (!m_reader.readU8(shortLength))
            return false;
        if (shortLength < 0xFF) {
            length = shortLength;
            return true;
        }
        std::uint16_t mediumLength = 0;
        if (!m_reader.readU16(mediumLength))
            return false;
        if (mediumLength == kWideTextMarker && !wide) {
            wide = true; // the real length follows, in the same forms
            continue;
        }
        if (mediumLength < 0xFFFF) {
            length = mediumLength;
            return true;
        }
        std::uint32_t longLength = 0;
        if (!m_reader.readU32(longLength))
            return false;
        if (longLength < 0xFFFFFFFFu) {
            length = longLength;
            return true;
        }
        // A 32-bit value of 0xFFFFFFFF is not a length itself but says that a 64-bit one follows.
        return m_reader.readU64(length);
    }
}

bool ProjectArchiveReader::readText(std::string &text)
{
    std::uint64_t length = 0;
    bool wide = false;
    if (!readLength(length, wide))
        return fail(VOX_TEXT("CoreTexts", "The file ends inside a text"));
    // A wide length counts 16-bit units, so 5 units take 10 bytes. Doubling a huge 64-bit length
    // can wrap round (2^63 becomes 0), which is why the undoubled length is compared with the
    // remaining bytes as well.
    const std::uint64_t byteCount = wide ? length * 2 : length;
    if ((wide && length > m_reader.remaining()) || byteCount > m_reader.remaining())
        return fail(VOX_TEXT("CoreTexts", "A text runs past the end of the file"));
    std::string bytes;
    // The check above has shown that these bytes are there, so the result is not tested.
    m_reader.readBytes(static_cast<std::size_t>(byteCount), bytes);
    text = wide ? Utf16LeToUtf8(bytes) : std::move(bytes);
    return true;
}

bool ProjectArchiveReader::checkSoundName(const std::string &name, bool required)
{
    // A sound without a name would name the sound folder itself.
    if (required && name.empty())
        return fail(VOX_TEXT("CoreTexts", "A sound has an empty name"));
    // A separator, "." or ".." would lead away from a file directly inside the sound folder, and a
    // zero byte would cut the name short wherever it is used as a C string. Both kinds of slash
    // are refused on every platform, also for entries that need no name.
    const bool leavesFolder = name == "." || name == ".." || name.find('/') != std::string::npos
                              || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos;
    if (leavesFolder)
        return fail(VOX_TEXT("CoreTexts", "The sound name \"%1\" is not a plain file name").arg(name));
    return true;
}

bool ProjectArchiveReader::readSound(CSound &sound, bool isLibrary)
{
    // The chain runs left to right in the order of the file and stops at the first failure. The
    // kind has to be read before the name check, because isSound decides whether an empty name is
    // allowed.
    return readInt(sound.kind) && readText(sound.path) && readText(sound.name)
           && checkSoundName(sound.name, isLibrary || sound.isSound()) && readInt(sound.sampleRate) && readInt(sound.bitsPerSample) && readInt(sound.stereo)
           && readInt(sound.lengthMs) && readInt(sound.extraInfo);
}

bool ProjectArchiveReader::readSoundList(CSoundList &list, bool isLibrary)
{
    std::int32_t count = 0;
    if (!readInt(count))
        return false;
    if (count < 0)
        //: %1 is a negative number read where a count of sounds belongs
        return fail(VOX_TEXT("CoreTexts", "A sound list's count %1 is invalid").arg(count));
    // Stops an impossible count before the loop starts. With 100 bytes left, 3 entries (at least
    // 78 bytes) pass and 4 (at least 104) are refused. The 64-bit product cannot overflow for any
    // 32-bit count.
    if (count > 0 && static_cast<std::uint64_t>(count) * kMinSoundEntryBytes > m_reader.remaining())
        return fail(VOX_TEXT("CoreTexts", "A sound list says it holds %1 entries, more than the file can hold").arg(count));
    // One object is refilled for each entry. When an entry fails, those before it are already in
    // `list`, so a caller must not take the list as complete after false.
    CSound sound;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!readSound(sound, isLibrary))
            return false;
        list.addTail(sound);
    }
    return true;
}

} // namespace vox
