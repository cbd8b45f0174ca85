/*
 * Reads the ELF header, then the program header table, and compares what they claim with the
 * file's real size, returning at the first mismatch. Each step uses only fields the earlier ones
 * have passed: the table is located after class and byte order match, and its memory is allocated
 * after its range fits. An empty text means no mismatch was found.
 */
#include "common/libraryfilecheck.h"

#include "common/filerange.h"
#include "common/inputfile.h"

#include <cstring>
#include <elf.h>
#include <vector>

namespace vox {
namespace {

#if __SIZEOF_POINTER__ == 8
using Header = Elf64_Ehdr;
using ProgramHeader = Elf64_Phdr;
constexpr unsigned char kNativeClass = ELFCLASS64;
#else
using Header = Elf32_Ehdr;
using ProgramHeader = Elf32_Phdr;
constexpr unsigned char kNativeClass = ELFCLASS32;
#endif
constexpr unsigned char kNativeByteOrder = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;

} // namespace

Text LibraryHeaderProblem(InputFile &file)
{
    Header header {};
    if (!ReadExactlyAt(file, 0, &header, sizeof header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return VOX_TEXT("CoreTexts", "it is not a shared library (no ELF header)");
    if (header.e_ident[EI_CLASS] != kNativeClass || header.e_ident[EI_DATA] != kNativeByteOrder)
        return VOX_TEXT("CoreTexts", "it is a library for another kind of computer");
    // The count is widened before multiplying, so the product cannot wrap: 3 headers of 56 bytes
    // at offset 64 need bytes 64 to 231.
    if (header.e_phentsize != sizeof(ProgramHeader) ||
        !RangeInside(header.e_phoff, std::uint64_t(header.e_phnum) * sizeof(ProgramHeader), file.size()))
        return VOX_TEXT("CoreTexts", "the file is damaged or cut short (its program headers are missing)");
    std::vector<ProgramHeader> segments(header.e_phnum);
    if (!ReadExactlyAt(file, header.e_phoff, segments.data(), segments.size() * sizeof(ProgramHeader)))
        return VOX_TEXT("CoreTexts", "the file is damaged or cut short (its program headers cannot be read)");
    for (const ProgramHeader &segment : segments) {
        // p_filesz is compared, not p_memsz, which may be larger because the loader fills the rest
        // with zeros.
        if ((segment.p_type == PT_LOAD || segment.p_type == PT_DYNAMIC) &&
            !RangeInside(segment.p_offset, segment.p_filesz, file.size()))
            return VOX_TEXT("CoreTexts", "the file is damaged or cut short (a segment lies past its end)");
    }
    return {};
}

} // namespace vox
