#include "burner/controls/ccentercombobox.h"

#include <QStyledItemDelegate>
#include <QStylePainter>

namespace qb {

namespace {

// Draws each item of the list centred; the style supplies the selected and disabled colours.
class CenteredItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->displayAlignment = Qt::AlignCenter;
        option->textElideMode = Qt::ElideNone;
    }
};

} // namespace

C_CenterComboBox::C_CenterComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new CenteredItemDelegate(this));
}

void C_CenterComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);

    // The chosen item's text, centred in the field instead of the style's left alignment.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    style()->drawItemText(&painter, field, Qt::AlignCenter, option.palette, isEnabled(), option.currentText,
                          QPalette::ButtonText);
}

} // namespace qb
