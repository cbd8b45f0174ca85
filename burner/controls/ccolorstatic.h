#pragma once

#include <QColor>
#include <QLabel>

namespace qb {

// A static text with its own text and background colours (the background colour swatch).
// An invalid colour stands for the system's own: button text and button face.
class C_ColorStatic : public QLabel
{
    Q_OBJECT
public:
    explicit C_ColorStatic(QWidget *parent = nullptr);

    void SetTextColor(const QColor &color);
    void SetBackgroundColor(const QColor &color);
    QColor GetBackgroundColor() const;
    QColor GetTextColor() const;

private:
    void applyColors();

    QColor m_textColor;
    QColor m_backgroundColor;
};

} // namespace qb
