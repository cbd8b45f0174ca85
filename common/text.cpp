/*
 * Builds user texts by copying: filling a place or rewriting a value answers a new Text and leaves
 * the one it was called on as it was. Rendering works from the inside out, first the nested
 * values, then the translated pattern whose places they fill. The English form takes the same
 * path, with a translation that hands the source back.
 */
#include "common/text.h"

namespace vox {
namespace {

// The place number at `at` ("%1" to "%9"), or 0 when no place starts there.
int PlaceAt(const std::string &text, std::size_t at)
{
    if (text[at] != '%' || at + 1 >= text.size() || text[at + 1] < '1' || text[at + 1] > '9')
        return 0;
    return text[at + 1] - '0';
}

} // namespace

Text Text::verbatim(std::string text)
{
    Text made;
    made.m_source = std::move(text);
    return made;
}

Text Text::withValue(Text value) const
{
    Text filled = *this;
    filled.m_values.push_back(std::move(value));
    return filled;
}

Text Text::replacedInValues(const std::string &from, const std::string &to) const
{
    Text replaced = *this;
    // An empty `from` is found at any position, so the loop below would not end.
    if (from.empty())
        return replaced;
    if (m_kind == Kind::Verbatim) {
        // The search goes on behind the inserted text, so a `to` that contains `from` still ends:
        // "a" to "aa" turns "ba" into "baa".
        for (std::size_t at = replaced.m_source.find(from); at != std::string::npos;
             at = replaced.m_source.find(from, at + to.size()))
            replaced.m_source.replace(at, from.size(), to);
    }
    for (Text &value : replaced.m_values)
        value = value.replacedInValues(from, to);
    return replaced;
}

std::string Text::render(const Translate &translate) const
{
    if (m_kind == Kind::Verbatim)
        return m_source;
    std::vector<std::string> values;
    values.reserve(m_values.size());
    for (const Text &value : m_values)
        values.push_back(value.render(translate));
    return FillPlaces(translate(m_context.c_str(), m_source), values);
}

std::string Text::english() const
{
    return render([](const char *, const std::string &source) { return source; });
}

bool operator==(const Text &first, const Text &second)
{
    return first.m_kind == second.m_kind && first.m_context == second.m_context && first.m_source == second.m_source
           && first.m_values == second.m_values;
}

std::vector<std::string> EnglishTexts(const std::vector<Text> &texts)
{
    std::vector<std::string> english;
    for (const Text &text : texts)
        english.push_back(text.english());
    return english;
}

std::string FillPlaces(const std::string &pattern, const std::vector<std::string> &values)
{
    std::string filled;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const int place = PlaceAt(pattern, at);
        if (place == 0) {
            filled += pattern[at];
            continue;
        }
        if (static_cast<std::size_t>(place) <= values.size())
            filled += values[static_cast<std::size_t>(place - 1)];
        // Steps over the digit too, also when the place has no value: "%1-%2" with the one value
        // "x" gives "x-".
        ++at;
    }
    return filled;
}

} // namespace vox
