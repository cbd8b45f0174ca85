#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vox {

// Translates the texts the core builds, which often carry file names, numbers or other messages
// inside ("Cannot read %1: %2"). It finds the template a text was built from, translates the
// template and puts the same values back in; a value that is itself a text of some template
// (a reason inside a message) is translated the same way. Values nothing matches, such as file
// names and the system's own error texts, stay as they are.
//
// Templates number their places %1 to %9 in the order they appear, with text between any two
// of them; a "%" not followed by a digit is plain text.
class MessageTranslation
{
public:
    // Answers a template's translation, or the template itself when it has none.
    using TranslateTemplate = std::function<std::string(const std::string &templateText)>;

    MessageTranslation(const std::vector<std::string> &templates, TranslateTemplate translate);

    // `text` translated, or `text` itself when no template matches it.
    std::string translate(const std::string &text) const;

    // The template `text` was built from and the values of its places (values[0] is %1): among
    // the templates that match, the one that explains the most of the text with fixed text, its
    // own and that of the templates its values match in turn.
    struct Match
    {
        std::string templateText;
        std::vector<std::string> values;
        std::size_t explained = 0; // characters of fixed text, the values' included
    };
    std::optional<Match> match(const std::string &text) const;

private:
    struct Piece
    {
        std::string text; // fixed text, or empty for a place
        int place = 0;    // 1 to 9 for a place
    };
    struct Template
    {
        std::string text;
        std::vector<Piece> pieces;
        std::size_t fixedLength = 0;
    };

    static Template parse(const std::string &text);
    void indexByFirstCharacter();
    static bool couldMatch(const Template &candidate, const std::string &text);
    static bool matchFrom(const Template &candidate, std::size_t piece, const std::string &text, std::size_t at,
                          std::vector<std::string> &values);
    std::string fill(const std::string &translated, const std::vector<std::string> &values) const;

    std::vector<Template> m_templates;
    std::array<std::vector<std::size_t>, 256> m_byFirstCharacter; // indices into m_templates, in order
    TranslateTemplate m_translate;
};

} // namespace vox
