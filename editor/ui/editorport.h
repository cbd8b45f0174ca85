#pragma once

#include "common/qt/qtuserport.h"

#include <functional>

namespace vox {

// VoxBuilder's port: the Qt port with the editor's own dialogs (the confirmation box, the
// library and list pickers, "Add Silence" and "Choose Sampling Rate"), the core's texts in the
// running edition's language, and file dialogs that start in the open project's folder.
class EditorPort : public QtUserPort
{
public:
    explicit EditorPort(QWidget *parent = nullptr);

    // The open project's folder (empty with none). The file dialogs start in the folder of the
    // file last chosen in one, or in the project's folder once another project is open.
    void setProjectFolder(std::function<std::string()> projectFolder) { m_projectFolder = std::move(projectFolder); }

    bool confirm(const std::string &caption, const std::string &text) override;
    std::optional<int> pickFromList(const std::string &caption, const std::vector<std::string> &rows) override;
    std::optional<int> pickFromTable(const std::string &caption, const std::vector<TableColumn> &columns,
                                     const std::vector<std::vector<std::string>> &rows) override;
    std::optional<int> chooseSilence(int playlistUnits) override;
    std::optional<int> chooseRate(const std::vector<int> &rates) override;

protected:
    QString shown(const std::string &text) const override;
    QString startFolder() override;
    // Opening a folder NAME.vxproj that holds its project file opens that file.
    QString fileForFolder(const QString &folder, const std::string &filter) const override;

private:
    std::function<std::string()> m_projectFolder;
    std::string m_seenProject; // the project folder when a dialog last started
};

} // namespace vox
