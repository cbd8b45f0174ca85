/*
 * Lays out labelled controls column by column, numbering the keys by their order in the vector.
 */
#include "editor/ui/keygrid.h"

#include <QCoreApplication>
#include <QLabel>

namespace vox {

QGridLayout *MakeKeyGrid(const std::vector<QWidget *> &controls)
{
    constexpr int kRows = 8;
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (int key = 0; key < static_cast<int>(controls.size()); ++key) {
        // Each key column takes two grid columns: index 8, "Key 9", has its label at row 0, column
        // 2 and its control in column 3.
        const int row = key % kRows;
        const int column = 2 * (key / kRows);
        auto *label = new QLabel(QCoreApplication::translate("KeyGrid", "Key %1").arg(key + 1));
        label->setBuddy(controls[static_cast<std::size_t>(key)]);
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(controls[static_cast<std::size_t>(key)], row, column + 1);
    }
    return grid;
}

} // namespace vox
