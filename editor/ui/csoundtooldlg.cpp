/*
 * Lays out a small table comparing a sound before and after a planned trim or level, with OK and
 * Cancel below. The constructor formats every figure once and keeps only the labels, not the plan.
 * The accessors read those labels back, so they return the displayed text, units included.
 */
#include "editor/ui/csoundtooldlg.h"

#include "editor/ui/okcancelbuttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace vox {
namespace {

// One decimal, so -12.34 gives "-12.3". An infinite or NaN value is shown as minus infinity.
QString Decibels(double value)
{
    return std::isfinite(value) ? QString::number(value, 'f', 1) : QStringLiteral("-∞");
}

} // namespace

CSoundToolDlg::CSoundToolDlg(const QString &soundName, const SoundEditPlan &plan, double bytesSaved, QWidget *parent)
    : QDialog(parent)
{
    setObjectName("soundToolDialog");
    setWindowTitle(plan.tool == SoundTool::Trim ? tr("Trim silence") : tr("Level loudness"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(soundName, this));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Before"), this), 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(tr("After"), this), 0, 2, Qt::AlignRight);
    const QString rows[3] = {tr("Length"), tr("Peak"), tr("Loudness")};
    // Same column order as figure(): 0 before, 1 after.
    const SoundMeasure *measures[2] = {&plan.before, &plan.after};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(rows[row], this), row + 1, 0);
        for (int column = 0; column < 2; ++column) {
            const SoundMeasure &m = *measures[column];
            const QString text = row == 0   ? tr("%1 ms").arg(m.lengthMs())
                                 : row == 1 ? tr("%1 dBFS").arg(Decibels(m.peakDb))
                                            : tr("%1 LUFS").arg(Decibels(m.loudnessLufs));
            m_cells[row][column] = new QLabel(text, this);
            m_cells[row][column]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Shifted by one because grid row 0 and column 0 hold the headings: the peak before,
            // cell [1][0], lands in grid row 2, column 1.
            grid->addWidget(m_cells[row][column], row + 1, column + 1);
        }
    }
    grid->addWidget(new QLabel(tr("Flash bytes saved"), this), 4, 0);
    // Rounded to whole bytes, so 1234.5 shows as 1235.
    m_bytesSaved = new QLabel(QString::number(std::llround(bytesSaved)), this);
    m_bytesSaved->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_bytesSaved, 4, 2);
    grid->setHorizontalSpacing(18);
    layout->addLayout(grid);
    layout->addWidget(MakeOkCancelButtons(this, [this] { accept(); }));
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString CSoundToolDlg::figure(int row, int column) const
{
    // Indexes are not checked: row must be 0 to 2 and column 0 or 1.
    return m_cells[row][column]->text();
}

QString CSoundToolDlg::bytesSavedText() const
{
    return m_bytesSaved->text();
}

} // namespace vox
