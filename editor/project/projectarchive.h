#pragma once

#include "common/text.h"

#include "common/bytereader.h"
#include "common/bytewriter.h"
#include "editor/project/csoundlist.h"

#include <string>
#include <string_view>

namespace vox {

// The building blocks of the project file: named objects (a class tag with the class name),
// texts with their three length-prefix forms, and sound lists.
class ProjectArchiveWriter
{
public:
    void writeNamedObjectTag(std::string_view className);
    void writeInt(std::int32_t value) { m_writer.putI32(value); }
    void writeText(std::string_view text);
    void writeSoundList(const CSoundList &list);

    std::vector<std::uint8_t> take() { return m_writer.take(); }

private:
    ByteWriter m_writer;
};

class ProjectArchiveReader
{
public:
    explicit ProjectArchiveReader(std::span<const std::uint8_t> bytes);

    bool readNamedObjectTag(std::string_view expectedClassName);
    bool readInt(std::int32_t &value);
    bool readText(std::string &text);
    // Appends the entries read to `list`. Every sound needs a name, and so does every entry of
    // the library.
    bool readSoundList(CSoundList &list, bool isLibrary = false);

    bool atEnd() const { return m_reader.atEnd(); }
    // What went wrong, with the byte offset where it was found.
    const Text &errorString() const { return m_error; }

private:
    bool fail(const Text &what);
    bool readLength(std::uint64_t &length, bool &wide);
    bool readSound(CSound &sound, bool isLibrary);
    bool checkSoundName(const std::string &name, bool required);

    ByteReader m_reader;
    Text m_error;
};

} // namespace vox
