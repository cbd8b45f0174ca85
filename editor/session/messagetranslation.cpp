#include "editor/session/messagetranslation.h"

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

MessageTranslation::MessageTranslation(const std::vector<std::string> &templates, TranslateTemplate translate)
    : m_translate(std::move(translate))
{
    for (const std::string &text : templates) {
        Template parsed = parse(text);
        // A template of places alone would match every text and give values as long as the text.
        if (parsed.fixedLength > 0)
            m_templates.push_back(std::move(parsed));
    }
    indexByFirstCharacter();
}

// A text is tried only against the templates that can start with its first character: those
// whose fixed text starts with it and those that start with a place.
void MessageTranslation::indexByFirstCharacter()
{
    for (std::size_t index = 0; index < m_templates.size(); ++index) {
        const Piece &first = m_templates[index].pieces.front();
        for (std::size_t character = 0; character < m_byFirstCharacter.size(); ++character)
            if (first.place != 0 || static_cast<unsigned char>(first.text.front()) == character)
                m_byFirstCharacter[character].push_back(index);
    }
}

MessageTranslation::Template MessageTranslation::parse(const std::string &text)
{
    Template parsed{text, {}, 0};
    std::string fixed;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (const int place = PlaceAt(text, at)) {
            if (!fixed.empty())
                parsed.pieces.push_back({std::move(fixed), 0});
            fixed.clear();
            parsed.pieces.push_back({"", place});
            ++at;
        } else {
            fixed += text[at];
            ++parsed.fixedLength;
        }
    }
    if (!fixed.empty())
        parsed.pieces.push_back({std::move(fixed), 0});
    return parsed;
}

// The quick test that turns most templates away before any matching: a text starts and ends
// with the template's fixed ends and has room for its fixed text.
bool MessageTranslation::couldMatch(const Template &candidate, const std::string &text)
{
    if (candidate.fixedLength > text.size())
        return false;
    const Piece &first = candidate.pieces.front();
    const Piece &last = candidate.pieces.back();
    return (first.place != 0 || text.compare(0, first.text.size(), first.text) == 0)
           && (last.place != 0 || text.compare(text.size() - last.text.size(), last.text.size(), last.text) == 0);
}

// Matches the pieces from `piece` on against `text` from `at` on. A place takes at least one
// character and, where the text allows several splits, as much as it can: a file name before
// ": " keeps a ": " of its own, and the reason after it is the system's text.
bool MessageTranslation::matchFrom(const Template &candidate, std::size_t piece, const std::string &text,
                                   std::size_t at, std::vector<std::string> &values)
{
    if (piece == candidate.pieces.size())
        return at == text.size();
    const Piece &current = candidate.pieces[piece];
    if (current.place == 0)
        return text.compare(at, current.text.size(), current.text) == 0
               && matchFrom(candidate, piece + 1, text, at + current.text.size(), values);

    std::string &value = values[static_cast<std::size_t>(current.place - 1)];
    const bool repeated = !value.empty(); // the same place twice holds the same value
    auto tryValue = [&](std::size_t end) {
        const std::string candidateValue = text.substr(at, end - at);
        if (repeated && candidateValue != value)
            return false;
        const std::string before = value;
        value = candidateValue;
        if (matchFrom(candidate, piece + 1, text, end, values))
            return true;
        value = before;
        return false;
    };
    if (piece + 1 == candidate.pieces.size())
        return at < text.size() && tryValue(text.size());
    const Piece &next = candidate.pieces[piece + 1];
    for (std::size_t end = text.size(); end > at; --end) {
        if (next.place == 0 && text.compare(end, next.text.size(), next.text) != 0)
            continue;
        if (tryValue(end))
            return true;
    }
    return false;
}

// "Cannot read \"x\": reason." fits both "Cannot read %1: %2" and "%1 \"%2\": %3." with
// "Cannot read" as %1; the second explains more of the text, so it is the one it was built from.
std::optional<MessageTranslation::Match> MessageTranslation::match(const std::string &text) const
{
    std::optional<Match> best;
    if (text.empty())
        return best;
    for (const std::size_t index : m_byFirstCharacter[static_cast<unsigned char>(text.front())]) {
        const Template &candidate = m_templates[index];
        if (!couldMatch(candidate, text))
            continue;
        std::vector<std::string> values(9);
        if (!matchFrom(candidate, 0, text, 0, values))
            continue;
        while (!values.empty() && values.back().empty())
            values.pop_back();
        std::size_t explained = candidate.fixedLength;
        for (const std::string &value : values)
            if (const std::optional<Match> inner = match(value))
                explained += inner->explained;
        if (!best || explained > best->explained)
            best = Match{candidate.text, std::move(values), explained};
    }
    return best;
}

std::string MessageTranslation::translate(const std::string &text) const
{
    const std::optional<Match> found = match(text);
    if (!found)
        return text;
    return fill(m_translate(found->templateText), found->values);
}

// Puts the values, each translated in turn, into the translated template's places.
std::string MessageTranslation::fill(const std::string &translated, const std::vector<std::string> &values) const
{
    std::vector<std::string> translatedValues;
    translatedValues.reserve(values.size());
    for (const std::string &value : values)
        translatedValues.push_back(translate(value));
    return FillPlaces(translated, translatedValues);
}

} // namespace vox
