/*
 * Lays out the sound slots of a flash image and writes the directory that points at them.
 * SlotAddresses runs first, and its result goes into Build, which writes one entry per address.
 * Both tell library slots from filler slots by whether the index lies within the library's list.
 */
#include "editor/image/sounddirectory.h"

#include "editor/image/imagelayout.h"

namespace vox {

std::vector<std::uint64_t> SoundDirectory::SlotAddresses(const std::vector<std::uint64_t> &librarySizes, int fillerStep)
{
    std::vector<std::uint64_t> addresses;
    addresses.reserve(kLibraryCapacity);
    std::uint64_t address = image::kSoundDataOffset;
    for (int slot = 0; slot < kLibraryCapacity; ++slot) {
        addresses.push_back(address);
        const auto index = static_cast<std::size_t>(slot);
        // The address is pushed before its own slot's size is added. With sizes 100 and 50 and a
        // step of 68, the slots start at offsets 0, 100, 150 and 218 from the sound data.
        address += index < librarySizes.size() ? librarySizes[index] : static_cast<std::uint64_t>(fillerStep);
    }
    return addresses;
}

std::vector<std::uint8_t> SoundDirectory::Build(const std::vector<std::uint64_t> &addresses,
                                                const std::vector<std::int32_t> &libraryRates)
{
    std::vector<std::uint8_t> entries;
    entries.reserve(kLibraryCapacity * image::kDirectoryEntrySize);
    for (std::size_t slot = 0; slot < addresses.size(); ++slot) {
        const auto rate = ImageLayout::RateCode(slot < libraryRates.size() ? libraryRates[slot] : 8000);
        const auto address = ImageLayout::EncodeAddress(static_cast<std::uint32_t>(addresses[slot]));
        entries.insert(entries.end(), rate.begin(), rate.end());
        entries.insert(entries.end(), address.begin(), address.end());
        entries.insert(entries.end(), image::kDirectoryTail.begin(), image::kDirectoryTail.end());
    }
    return entries;
}

} // namespace vox
