/*
 * Keeps a menu of recent projects in step with a list of paths in the settings. A change loads the
 * stored list, alters it, stores it and rebuilds the items, in that order. Choosing an item emits
 * projectChosen with the full path, though the item shows a shorter one.
 */
#include "editor/ui/recentprojectsmenu.h"

#include <QDir>
#include <QSettings>

#include <filesystem>

namespace vox {
// Its folder NAME.vxproj stands for the project (the file inside has the same name), and the home
// folder is written "~".
QString RecentProjectsMenu::shownPath(const std::string &projectFile)
{
    const std::filesystem::path file(projectFile);
    const std::filesystem::path folder = file.parent_path();
    // With the home folder /home/me, /home/me/A.vxproj/A.vxproj shows as ~/A.vxproj, while
    // /home/me/B/A.vxproj keeps its file name.
    QString shown = QString::fromStdString(folder.filename() == file.filename() ? folder.string() : file.string());
    const QString home = QDir::homePath();
    // The added slash keeps /home/me2 from passing for a folder inside /home/me.
    if (shown.startsWith(home + '/'))
        shown = '~' + shown.mid(home.size());
    return shown;
}

RecentProjectsMenu::RecentProjectsMenu(QSettings *settings, QWidget *parent)
    : QMenu(tr("&Recent Projects"), parent)
    , m_settings(settings)
{
    setObjectName("recentProjects");
    load();
    rebuild();
}

void RecentProjectsMenu::load()
{
    // Without settings m_recent is left as it is, so add and remove still work on the list in
    // memory.
    if (!m_settings)
        return;
    m_settings->sync();
    std::vector<std::string> paths;
    for (const QString &path : m_settings->value(kSettingsKey).toStringList())
        paths.push_back(path.toStdString());
    m_recent = RecentProjects(std::move(paths));
}

void RecentProjectsMenu::store()
{
    if (!m_settings)
        return;
    QStringList paths;
    for (const std::string &path : m_recent.paths())
        paths << QString::fromStdString(path);
    m_settings->setValue(kSettingsKey, paths);
    m_settings->sync();
}

// Another VoxBuilder may have opened projects meanwhile: the list is read again before it changes.
void RecentProjectsMenu::add(const std::string &projectFile)
{
    load();
    m_recent.add(projectFile);
    store();
    rebuild();
}

void RecentProjectsMenu::remove(const std::string &projectFile)
{
    load();
    m_recent.remove(projectFile);
    store();
    rebuild();
}

void RecentProjectsMenu::rebuild()
{
    clear();
    int number = 1;
    for (const std::string &path : m_recent.paths()) {
        // The single & makes the number's first digit the item's shortcut key; an & in the path is
        // doubled to show as itself.
        QAction *item = addAction(QString("&%1 %2").arg(number++).arg(shownPath(path).replace('&', "&&")));
        const QString file = QString::fromStdString(path);
        item->setStatusTip(file);
        connect(item, &QAction::triggered, this, [this, file] { emit projectChosen(file); });
    }
    menuAction()->setEnabled(!m_recent.paths().empty());
}

} // namespace vox
