/*
 * Ties the shared filtering edit to the decimal digit filter.
 */
#include "burner/controls/cdecedit.h"

#include "burner/controls/digitfilter.h"

namespace qb {

C_DecEdit::C_DecEdit(QWidget *parent) : FilteredEdit(&DigitFilter::decimal, parent)
{
}

} // namespace qb
