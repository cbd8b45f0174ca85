#pragma once

#include "editor/session/recentprojects.h"

#include <QMenu>

#include <string>

class QSettings;

namespace vox {

// File › Recent Projects: the last projects opened, newest first, kept in the user's settings so
// that they outlive the run. Without a settings store the list lives for the run only.
class RecentProjectsMenu : public QMenu
{
    Q_OBJECT

public:
    RecentProjectsMenu(QSettings *settings, QWidget *parent = nullptr);

    void add(const std::string &projectFile);
    void remove(const std::string &projectFile);
    const std::vector<std::string> &paths() const { return m_recent.paths(); }

    // How a project shows in the menu and in messages.
    static QString shownPath(const std::string &projectFile);

    static constexpr const char *kSettingsKey = "RecentProjects/files";

signals:
    void projectChosen(const QString &projectFile);

private:
    void load();
    void store();
    void rebuild();

    QSettings *m_settings;
    RecentProjects m_recent;
};

} // namespace vox
