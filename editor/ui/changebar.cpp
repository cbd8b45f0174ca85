/*
 * Builds a bar with a message and two buttons, and passes each click on as a signal of its own.
 * The bar neither reloads nor saves and does not hide itself; that is left to whoever connects to
 * the signals.
 */
#include "editor/ui/changebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vox {

ChangeBar::ChangeBar(QWidget *parent)
    : QFrame(parent)
    , m_text(new QLabel(tr("Another program changed the project file. Reload it, dropping this window's "
                           "changes, or keep this window's project and write it over the file?"),
                        this))
    , m_reload(new QPushButton(tr("&Reload"), this))
    , m_keepMine(new QPushButton(tr("&Keep mine"), this))
{
    setObjectName("changeBar");
    setFrameShape(QFrame::StyledPanel);
    // Without this the bar would not paint the tooltip background set below, which the label's
    // tooltip text colour is paired with.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    m_text->setWordWrap(true);
    m_text->setForegroundRole(QPalette::ToolTipText);
    // Neither button is a default: Enter never answers for the user.
    for (QPushButton *button : {m_reload, m_keepMine})
        button->setAutoDefault(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    // The stretch gives the spare width to the wrapping text, so the buttons keep their natural
    // width.
    layout->addWidget(m_text, 1);
    layout->addWidget(m_reload);
    layout->addWidget(m_keepMine);
    connect(m_reload, &QPushButton::clicked, this, &ChangeBar::reloadChosen);
    connect(m_keepMine, &QPushButton::clicked, this, &ChangeBar::keepMineChosen);
}

} // namespace vox
