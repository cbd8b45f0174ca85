/*
 * Translates the program's '|'-separated file filters into Qt's form in two steps: parsing into
 * entries, then joining them with ";;". Callers may change the entries between the steps, for
 * instance to translate descriptions.
 */
#include "common/qt/filefilter.h"

namespace vox {
namespace {

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator is a part too, even when empty, so the result has at least
    // one part.
    parts.push_back(text.substr(start));
    return parts;
}

} // namespace

std::vector<FileFilter> ParseFileFilter(const std::string &filter)
{
    std::vector<FileFilter> entries;
    const std::vector<std::string> parts = split(filter, '|');
    // Description and patterns alternate; the closing "||" leaves empty parts behind.
    for (std::size_t at = 0; at + 1 < parts.size() && !parts[at].empty(); at += 2) {
        // "Sound|*.wav;*.mp3||" splits into "Sound", "*.wav;*.mp3" and two empty parts; the loop
        // takes the first pair and stops at the empty description.
        FileFilter entry{parts[at], {}};
        for (const std::string &pattern : split(parts[at + 1], ';'))
            if (!pattern.empty())
                entry.patterns.push_back(pattern);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string ToQtFileFilter(const std::string &filter)
{
    return ToQtFileFilter(ParseFileFilter(filter));
}

std::string ToQtFileFilter(const std::vector<FileFilter> &entries)
{
    std::string result;
    for (const FileFilter &entry : entries) {
        if (!result.empty())
            result += ";;";
        // Qt reads the patterns from the last parentheses: they follow the description unless
        // it ends with them already ("BIN Files(*.bin)").
        std::string patterns;
        for (const std::string &pattern : entry.patterns)
            patterns += (patterns.empty() ? "" : " ") + pattern;
        const std::string closing = "(" + patterns + ")";
        result += entry.description;
        // "Sound" with two patterns becomes "Sound (*.wav *.mp3)"; "BIN Files(*.bin)" already ends
        // with its closing and stays as it is.
        if (!entry.description.ends_with(closing))
            result += " " + closing;
    }
    return result;
}

} // namespace vox
