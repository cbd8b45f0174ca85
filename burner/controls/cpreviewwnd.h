#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>

namespace qb {

// The image preview: the picture drawn as large as the window allows with its proportions
// kept, centred, scaled with a bicubic filter, on a background colour (white by default). A
// picture that could not be decoded has no size; then only the background shows, with a note
// when the owner gives one (why there is no picture).
class C_PreViewWnd : public QFrame
{
    Q_OBJECT
public:
    explicit C_PreViewWnd(QWidget *parent = nullptr);

    void SetBackgroundColor(const QColor &color);
    QColor GetBackgroundColor() const { return m_backgroundColor; }

    // The picture to show; a null image shows none.
    void SetImage(const QImage &image);
    const QImage &GetImage() const { return m_image; }

    // Text drawn over the background while there is no picture; empty for none.
    void SetNote(const QString &note);
    const QString &Note() const { return m_note; }

    // Where the picture is drawn, in the window's coordinates (empty without a picture).
    QRect ImageRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QImage &scaledImage(QSize size);

    QColor m_backgroundColor{255, 255, 255};
    QImage m_image;
    QString m_note;
    QImage m_scaled; // the picture at the size last drawn, kept until the size or the picture changes
};

} // namespace qb
