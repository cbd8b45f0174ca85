/*
 * Ties the shared filtering edit to the hexadecimal digit filter.
 */
#include "burner/controls/chexedit.h"

#include "burner/controls/digitfilter.h"

namespace qb {

C_HexEdit::C_HexEdit(QWidget *parent) : FilteredEdit(&DigitFilter::hexadecimal, parent)
{
}

} // namespace qb
