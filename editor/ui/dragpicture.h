#pragma once

#include "editor/session/commandmap.h"

#include <QLabel>
#include <QPixmap>

namespace vox {

// The picture that follows the pointer while a row is dragged between the main window's lists:
// a grey note sign of 36 × 16 pixels for a library row, an arrow of 30 × 24 pixels for a playlist
// row, drawn 10 pixels right of the pointer with its top edge level with it. It is a small window
// of its own, so it follows the pointer over the whole screen, and it never takes the pointer's
// events or the focus.
class DragPicture : public QLabel
{
    Q_OBJECT

public:
    explicit DragPicture(QWidget *parent = nullptr);

    void showFor(ListKind source, const QPoint &pointer);
    void follow(const QPoint &pointer);

    static QPixmap Picture(ListKind source);
    // Where the picture's top-left corner stands, from the pointer.
    static QPoint Offset() { return {10, 0}; }
};

} // namespace vox
