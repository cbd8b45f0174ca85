/*
 * Turns names and texts from outside into UTF-8 that can be shown or stored. One path joins UTF-16
 * units into code points and writes them out as UTF-8. The other walks bytes that should be UTF-8
 * already, keeps the valid sequences and spells out the rest, so bad input changes the result but
 * never makes a call fail.
 */
#include "common/textencoding.h"

#include <cstdint>

namespace vox {
namespace {

// The lead byte's high bits tell the length, and the bytes after it carry six bits each: U+20AC
// becomes E2 82 AC. The caller passes no surrogates; they are not checked here.
void appendUtf8(std::string &out, std::uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The length of the valid UTF-8 sequence at the start of `text` (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
std::size_t Utf8SequenceLength(std::string_view text)
{
    // `text` must hold at least one byte, because the lead byte is read before the size is
    // checked.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint8_t low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The second byte's range shuts out what the lead byte alone cannot: overlong forms after
        // E0 and F0, surrogates after ED, and values past U+10FFFF after F4.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    }
    return length;
}

std::string EscapedByte(std::uint8_t byte)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

} // namespace

std::string EscapedText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        if (byte >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            // A bad byte is escaped alone and the scan resumes at the next one, so a valid
            // sequence right behind it is kept.
            out += length ? std::string(text.substr(i, length)) : EscapedByte(byte);
            i += length ? length : 1;
            continue;
        }
        switch (byte) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\\': out += "\\\\"; break;
        default: out += (byte < 0x20 || byte == 0x7F) ? EscapedByte(byte) : std::string(1, static_cast<char>(byte));
        }
        ++i;
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view utf16Bytes)
{
    constexpr std::uint32_t replacement = 0xFFFD;
    std::string out;
    // An odd last byte is half a unit and is dropped.
    const std::size_t units = utf16Bytes.size() / 2;
    auto unitAt = [&](std::size_t i) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(utf16Bytes[2 * i])
                                          | (static_cast<std::uint8_t>(utf16Bytes[2 * i + 1]) << 8));
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units) {
            const std::uint16_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        // A high surrogate without its partner uses up one unit, so the unit after it is still
        // converted by itself.
        appendUtf8(out, (unit >= 0xD800 && unit < 0xE000) ? replacement : unit);
    }
    return out;
}

} // namespace vox
