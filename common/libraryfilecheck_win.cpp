/*
 * Follows the headers of a PE file from one to the next: the DOS header gives the offset of the
 * signature, the file header behind it gives the size of the optional header, and that leads to
 * the section table. Every offset comes from the file itself, so each read or range check must
 * succeed before the next step uses its result. The first failure returns its text, and an empty
 * text means none failed.
 */
#include "common/libraryfilecheck.h"

#include "common/filerange.h"
#include "common/inputfile.h"

#include <cstdint>
#include <vector>
#include <windows.h>

namespace vox {
namespace {

#if defined(_M_X64) || defined(__x86_64__)
constexpr WORD kNativeMachine = IMAGE_FILE_MACHINE_AMD64;
#elif defined(__aarch64__)
constexpr WORD kNativeMachine = IMAGE_FILE_MACHINE_ARM64;
#else
constexpr WORD kNativeMachine = IMAGE_FILE_MACHINE_I386;
#endif

} // namespace

// The PE file a DLL is: the DOS header's "MZ", the "PE" signature where it points, a machine of
// this computer, the DLL mark, and section tables and sections that lie inside the file.
Text LibraryHeaderProblem(InputFile &file)
{
    IMAGE_DOS_HEADER dos {};
    if (!ReadExactlyAt(file, 0, &dos, sizeof dos) || dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0)
        return VOX_TEXT("CoreTexts", "it is not a shared library (no DLL header)");
    DWORD signature = 0;
    IMAGE_FILE_HEADER header {};
    // The cast keeps the value, because a negative e_lfanew has already been refused above.
    const std::uint64_t headerAt = static_cast<std::uint64_t>(dos.e_lfanew);
    if (!ReadExactlyAt(file, headerAt, &signature, sizeof signature) || signature != IMAGE_NT_SIGNATURE ||
        !ReadExactlyAt(file, headerAt + sizeof signature, &header, sizeof header))
        return VOX_TEXT("CoreTexts", "it is not a shared library (no DLL header)");
    if (header.Machine != kNativeMachine)
        return VOX_TEXT("CoreTexts", "it is a library for another kind of computer");
    // An EXE carries the same headers, so this bit is what tells the two apart.
    if (!(header.Characteristics & IMAGE_FILE_DLL))
        return VOX_TEXT("CoreTexts", "it is a program, not a shared library");
    // The optional header is skipped by its stated size, not read: with e_lfanew 128 and 240
    // optional bytes the table starts at 128 + 4 + 20 + 240 = 392.
    const std::uint64_t sectionsAt = headerAt + sizeof signature + sizeof header + header.SizeOfOptionalHeader;
    if (!RangeInside(sectionsAt, std::uint64_t(header.NumberOfSections) * sizeof(IMAGE_SECTION_HEADER), file.size()))
        return VOX_TEXT("CoreTexts", "the file is damaged or cut short (its section headers are missing)");
    std::vector<IMAGE_SECTION_HEADER> sections(header.NumberOfSections);
    if (!ReadExactlyAt(file, sectionsAt, sections.data(), sections.size() * sizeof(IMAGE_SECTION_HEADER)))
        return VOX_TEXT("CoreTexts", "the file is damaged or cut short (its section headers cannot be read)");
    for (const IMAGE_SECTION_HEADER &section : sections) {
        if (!RangeInside(section.PointerToRawData, section.SizeOfRawData, file.size()))
            return VOX_TEXT("CoreTexts", "the file is damaged or cut short (a section lies past its end)");
    }
    return {};
}

} // namespace vox
