/*
 * Keeps two chosen colours and feeds them to the label through its palette. The getters replace an
 * invalid colour by the application's own, and applyColors uses them, so it must run after each
 * change of a stored colour.
 */
#include "burner/controls/ccolorstatic.h"

#include <QApplication>

namespace qb {

C_ColorStatic::C_ColorStatic(QWidget *parent) : QLabel(parent)
{
    // Without this the label would not fill its area with the palette's Window colour.
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    applyColors();
}

void C_ColorStatic::SetTextColor(const QColor &color)
{
    m_textColor = color;
    applyColors();
}

void C_ColorStatic::SetBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    applyColors();
}

QColor C_ColorStatic::GetBackgroundColor() const
{
    return m_backgroundColor.isValid() ? m_backgroundColor : QApplication::palette().color(QPalette::Button);
}

QColor C_ColorStatic::GetTextColor() const
{
    return m_textColor.isValid() ? m_textColor : QApplication::palette().color(QPalette::ButtonText);
}

void C_ColorStatic::applyColors()
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, GetTextColor());
    colors.setColor(QPalette::Window, GetBackgroundColor());
    setPalette(colors); // repaints
}

} // namespace qb
