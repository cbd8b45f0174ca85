#pragma once

#include "burner/controls/filterededit.h"

namespace qb {

// An edit that keeps only the digits 0 to 9 (sample rate and system clock fields).
class C_DecEdit : public FilteredEdit
{
    Q_OBJECT
public:
    explicit C_DecEdit(QWidget *parent = nullptr);
};

} // namespace qb
