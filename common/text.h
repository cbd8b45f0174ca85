#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

// Marks a text the user reads: VOX_TEXT("Context", "Cannot read %1: %2"). lupdate is told to
// read it as QT_TRANSLATE_NOOP, so the source text lands in the .ts files under its context.
#define VOX_TEXT(context, source) ::vox::Text(context, source)
// Marks a source text kept as a plain string (in a table), to be made a Text with its context
// where it is shown: Text("Context", table[i]).
#define VOX_TEXT_NOOP(context, source) source

namespace vox {

// A text for the user, kept as its English source (with the context it was marked in) and the
// values of its places %1 to %9, so that each window translates it where it shows it.
//
// A value is either verbatim (a file name, a number, the system's own error text: never
// translated) or a text of its own (a reason inside a message, translated the same way). A
// verbatim Text is a whole text that is never translated, such as the product's name. A plain
// string never becomes a Text by itself: a text for the user is marked or verbatim.
class Text
{
public:
    Text() = default;
    Text(const char *context, const char *source) : m_kind(Kind::Marked), m_context(context), m_source(source) {}
    static Text verbatim(std::string text);

    // The text with its next place filled: %1 first, then %2 ... A number is written in decimal.
    Text arg(std::string value) const { return withValue(verbatim(std::move(value))); }
    Text arg(const char *value) const { return arg(std::string(value)); }
    Text arg(Text nested) const { return withValue(std::move(nested)); }
    template <typename Number>
        requires std::is_integral_v<Number>
    Text arg(Number number) const { return arg(std::to_string(number)); }

    // The source text in a language: `translate` answers a marked source's translation (given
    // its context), and the values fill its places, nested texts translated in turn.
    using Translate = std::function<std::string(const char *context, const std::string &source)>;
    std::string render(const Translate &translate) const;
    // The text as written: what vxtool prints and the tests compare.
    std::string english() const;

    // The text with `from` written as `to` in every verbatim value (and a verbatim text itself):
    // a path opened through a held folder is named by the folder's own path.
    Text replacedInValues(const std::string &from, const std::string &to) const;

    bool empty() const { return m_source.empty(); }
    bool isVerbatim() const { return m_kind == Kind::Verbatim; }
    const std::string &context() const { return m_context; }
    const std::string &source() const { return m_source; }

    friend bool operator==(const Text &first, const Text &second);
    // Compares the English form: what a test expects a message to read.
    friend bool operator==(const Text &text, const std::string &english) { return text.english() == english; }
    friend bool operator==(const Text &text, const char *english) { return text.english() == english; }
    friend std::ostream &operator<<(std::ostream &out, const Text &text) { return out << text.english(); }

private:
    Text withValue(Text value) const;

    enum class Kind { Verbatim, Marked };
    Kind m_kind = Kind::Verbatim;
    std::string m_context; // of a marked text; kept as a copy, so a text outlives a plugin that made it
    std::string m_source;
    std::vector<Text> m_values; // a verbatim value is a verbatim Text
};

// Runs `step`, which reports a failure as a Text, for code that reports in English only (the
// plugins behind their C interfaces): false with the English form in `error` when it fails.
template <typename Step>
bool InEnglish(std::string &error, Step step)
{
    Text reason;
    if (step(reason))
        return true;
    error = reason.english();
    return false;
}

// The English forms of `texts`, in order.
std::vector<std::string> EnglishTexts(const std::vector<Text> &texts);

// Puts `values` into the places %1 to %9 of `pattern`, in one pass (a value holding "%2" stays
// as it is); a "%" not followed by a digit is plain text, a place without a value is dropped.
std::string FillPlaces(const std::string &pattern, const std::vector<std::string> &values);

} // namespace vox
