#include "burner/controls/filterededit.h"

namespace qb {

FilteredEdit::FilteredEdit(Filter filter, QWidget *parent) : QLineEdit(parent), m_filter(filter)
{
    connect(this, &QLineEdit::textChanged, this, &FilteredEdit::clean);
}

void FilteredEdit::clean(const QString &text)
{
    const std::optional<std::string> cleaned = m_filter(text.toStdString());
    if (!cleaned)
        return;
    // setText announces the clean text once more; the filter then leaves it alone.
    setText(QString::fromStdString(*cleaned));
    setCursorPosition(int(this->text().size()));
}

} // namespace qb
