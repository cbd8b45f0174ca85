#pragma once

#include "common/text.h"

#include <chrono>
#include <cstdint>
#include <string>

namespace qb {

// The download pane's status text: head, capacity in bits, separator, data size in bytes, tail.
class StatusText
{
public:
    enum class Head { Connected, Disconnected, Ready };
    enum class Tail { Connected, Disconnected, Ready, Erasing, Downloading, Ok, Failed };

    static std::string build(Head head, std::uint32_t capacityBits, std::uint32_t dataSize, Tail tail);
    // The same with the chip on the programmer: its name in the first line and its size in bits
    // beside the chosen flash size.
    static std::string build(Head head, std::uint32_t capacityBits, std::uint32_t dataSize, Tail tail,
                             const std::string &chipName, std::uint64_t chipBits);

    static const char *headText(Head head);
    static const char *tailText(Tail tail);
    // The operation a tail names: "Erasing", "Download OK" …
    static std::string operationText(Tail tail);
};

// One state of the download pane's status text, as values; FormatStatus makes the text.
struct DownloadStatus
{
    DownloadStatus(StatusText::Head head = StatusText::Head::Disconnected, std::uint32_t capacityBits = 0,
                   std::uint32_t dataSize = 0, StatusText::Tail tail = StatusText::Tail::Disconnected,
                   std::string note = {})
        : head(head), capacityBits(capacityBits), dataSize(dataSize), tail(tail), note(std::move(note))
    {
    }

    StatusText::Head head = StatusText::Head::Disconnected;
    std::uint32_t capacityBits = 0;
    std::uint32_t dataSize = 0;
    StatusText::Tail tail = StatusText::Tail::Disconnected;
    // A line under the five: why a download failed, or what its read-back found.
    std::string note;
    // The chip on the programmer, once it is known: its name and its size in bits.
    std::string chipName;
    std::uint64_t chipBits = 0;

    bool operator==(const DownloadStatus &) const = default;
};

// The five lines of the status text, "\r\n" between them, and the note as a sixth when there is one.
inline std::string FormatStatus(const DownloadStatus &status)
{
    const std::string text = StatusText::build(status.head, status.capacityBits, status.dataSize, status.tail,
                                               status.chipName, status.chipBits);
    return status.note.empty() ? text : text + "\r\n" + status.note;
}

// The window's caption for its message boxes and its status line texts.
inline const vox::Text DownloadPaneCaption = vox::Text::verbatim("QBW Writer V1.0 (SPI Download Only)");
inline constexpr const char *StatusLineErasing = "Erasing the flash...";
inline constexpr const char *StatusLineWriting = "Writing image files to flash...";
inline constexpr const char *StatusLineOk = "Download OK";
inline constexpr const char *StatusLineFailed = "Download Fail!";
inline constexpr const char *StatusLineVerifying = "Reading the chip back...";

// The status line while the programmer's open is retried: "Opening the programmer: try 3 of 20".
std::string OpenAttemptText(int attempt, int attempts);

// How long a close waits for the programmer's call under way; longer, and the call is left to
// finish on its own.
inline constexpr std::chrono::milliseconds CloseWaitLimit{4500};
// What a close says when it left the programmer's call running.
inline const vox::Text ProgrammerLeftRunningText =
    VOX_TEXT("QuickBurner", "The programmer did not stop in time: QuickBurner closes and leaves its last call to "
                            "finish. The module's flash may be partly written: download the image again.");

// The status line while a download is stopped during the erase, which cannot be cut short.
inline constexpr const char *StoppingAfterEraseText = "Stopping after the erase\u2026";

// The note of a failed download: "Reason: " and the cause, or nothing without one.
vox::Text ReasonNote(const std::string &reason);

// The bar position of a (done, total) notification. An empty file counts as fully done.
int ProgressPercent(std::uint32_t done, std::uint32_t total);

} // namespace qb
