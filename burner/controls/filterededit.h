#pragma once

#include <QLineEdit>

#include <optional>
#include <string>

namespace qb {

// A single-line edit that cleans its text after every change, before it is shown: the base of
// the decimal and hexadecimal edits. Typed, pasted and programmatic text are all cleaned.
class FilteredEdit : public QLineEdit
{
    Q_OBJECT
public:
    using Filter = std::optional<std::string> (*)(const std::string &);

    FilteredEdit(Filter filter, QWidget *parent);

private:
    void clean(const QString &text);

    Filter m_filter;
};

} // namespace qb
