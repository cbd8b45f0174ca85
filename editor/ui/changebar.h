#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace vox {

// The bar above the lists that says another program changed the open project's file while this
// window has changes of its own, with the two ways on: take the file's project, or write this
// window's over it. It asks nothing while it waits, so the other program is never held up.
class ChangeBar : public QFrame
{
    Q_OBJECT

public:
    explicit ChangeBar(QWidget *parent = nullptr);

    QPushButton *reloadButton() const { return m_reload; }
    QPushButton *keepMineButton() const { return m_keepMine; }

signals:
    void reloadChosen();
    void keepMineChosen();

private:
    QLabel *m_text;
    QPushButton *m_reload;
    QPushButton *m_keepMine;
};

} // namespace vox
