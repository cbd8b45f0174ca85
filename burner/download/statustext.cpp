/*
 * Builds the pane's multi-line status text from a fixed head, two numbers and a fixed tail, then
 * edits the chip's name and size into the finished text. Those edits and operationText() search
 * for or measure parts of the fixed strings, so the wording of heads and tails has to stay in step
 * with them. The smaller functions format the retry line, the failure note and the bar's
 * percentage.
 */
#include "burner/download/statustext.h"

namespace qb {

const char *StatusText::headText(Head head)
{
    switch (head) {
    case Head::Connected:
        return "Chip : HX3301 HID\r\nUSB Status : Connected\r\nFlash Type : SPI, Flash Size : ";
    case Head::Disconnected:
        return "Chip : HX3301 HID\r\nUSB Status : Disconnected\r\nFlash Type : SPI, Flash Size : ";
    case Head::Ready:
        return "Chip : HX3301 HID\r\nUSB Status : Connected\r\nFlash Type : SPI,    Flash Size : ";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

const char *StatusText::tailText(Tail tail)
{
    switch (tail) {
    case Tail::Connected:
        return " (bytes)\r\nOperation Status : Connected";
    case Tail::Disconnected:
        return " (bytes)\r\nOperation Status : Disconnected";
    case Tail::Ready:
        return " (bytes)\r\nOperation Status : Ready";
    case Tail::Erasing:
        return " (bytes)\r\nOperation Status : Erasing";
    case Tail::Downloading:
        return " (bytes)\r\nOperation Status : Downloading";
    case Tail::Ok:
        return " (bytes)\r\nOperation Status : Download OK";
    case Tail::Failed:
        return " (bytes)\r\nOperation Status : Download Fail";
    }
    return "";
}

std::string StatusText::operationText(Tail tail)
{
    static const std::string before = " (bytes)\r\nOperation Status : ";
    // Cuts by length alone, so a tail must begin with exactly this text: Tail::Ok gives "Download
    // OK".
    return std::string(tailText(tail)).substr(before.size());
}

std::string StatusText::build(Head head, std::uint32_t capacityBits, std::uint32_t dataSize, Tail tail)
{
    return headText(head) + std::to_string(capacityBits) + "\r\nInternal Data Size : " + std::to_string(dataSize)
        + tailText(tail);
}

std::string StatusText::build(Head head, std::uint32_t capacityBits, std::uint32_t dataSize, Tail tail,
                              const std::string &chipName, std::uint64_t chipBits)
{
    std::string text = build(head, capacityBits, dataSize, tail);
    static const std::string programmerChip = "HX3301 HID";
    // Each head must contain this name; if it were not found, replace() would throw.
    if (!chipName.empty())
        text.replace(text.find(programmerChip), programmerChip.size(), chipName);
    // Goes in at the end of the flash size line: 8388608 with a chip of 16777216 reads "Flash Size
    // : 8388608, Chip Size : 16777216".
    if (chipBits != 0)
        text.insert(text.find("\r\nInternal Data Size"), ", Chip Size : " + std::to_string(chipBits));
    return text;
}

std::string OpenAttemptText(int attempt, int attempts)
{
    return "Opening the programmer: try " + std::to_string(attempt) + " of " + std::to_string(attempts);
}

vox::Text ReasonNote(const std::string &reason)
{
    return reason.empty() ? vox::Text() : VOX_TEXT("QuickBurner", "Reason: %1").arg(reason);
}

// Rounds down, so 2 of 3 gives 66 and 100 is not shown before the last byte is done.
int ProgressPercent(std::uint32_t done, std::uint32_t total)
{
    if (total == 0)
        return 100;
    // 64-bit so that done * 100 cannot wrap for large files.
    return int(std::uint64_t(done) * 100 / total);
}

} // namespace qb
