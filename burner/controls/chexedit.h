#pragma once

#include "burner/controls/filterededit.h"

namespace qb {

// An edit that keeps only hexadecimal digits, in capitals (start address fields).
class C_HexEdit : public FilteredEdit
{
    Q_OBJECT
public:
    explicit C_HexEdit(QWidget *parent = nullptr);
};

} // namespace qb
