/*
 * Keeps a list of paths and the selected row in step: the operations that change m_paths also set
 * m_selected, so the row stays with the entry the user is working on. Add, Delete, Up and Down
 * answer whether the list changed.
 */
#include "burner/pack/packfilelist.h"

#include "burner/pack/packsettings.h"
#include "common/userport.h"

#include <utility>

namespace qb {

void PackFileList::assign(std::vector<std::string> paths)
{
    m_paths = std::move(paths);
    m_selected = m_paths.empty() ? std::nullopt : std::optional<int>(0);
}

// A row outside the list clears the selection instead of keeping the old one: row 3 of a
// three-entry list selects nothing.
void PackFileList::select(std::optional<int> row)
{
    if (row && (*row < 0 || *row >= static_cast<int>(m_paths.size())))
        row.reset();
    m_selected = row;
}

std::string PackFileList::fileFilter() const
{
    return m_kind == Kind::Audio ? "MP3/WAV File|*.mp3;*.wav||" : "Image File|*.jpg;*.bmp;*.png;*.gif||";
}

bool PackFileList::Add(vox::UserPort &port)
{
    // Tested before the dialog opens, so nobody picks files for a list that is already full.
    if (m_paths.size() >= packfields::MaxListEntries) {
        port.showMessage(VOX_TEXT("QuickBurner", "Warning"),
                         m_kind == Kind::Audio ? VOX_TEXT("QuickBurner", "Maximum audio files is 65535.")
                                               : VOX_TEXT("QuickBurner", "Maximum image files is 65535."),
                         vox::MessageIcon::Warning);
        return false;
    }
    const vox::FileChoice choice = port.chooseFilesToOpen(fileFilter(), true);
    if (!choice.isChosen())
        return false;
    // The limit is checked once per Add, as the list's owner expects, not per chosen file.
    m_paths.insert(m_paths.end(), choice.paths.begin(), choice.paths.end());
    m_selected = static_cast<int>(m_paths.size()) - 1;
    return true;
}

bool PackFileList::Delete()
{
    if (!m_selected)
        return false;
    const int row = *m_selected;
    m_paths.erase(m_paths.begin() + row);
    // Deleting row 2 selects row 1; deleting row 0 selects the entry that moved up into it, and an
    // emptied list has no selection.
    m_selected = m_paths.empty() ? std::nullopt : std::optional<int>(row > 0 ? row - 1 : 0);
    return true;
}

bool PackFileList::Up()
{
    if (!m_selected || *m_selected == 0)
        return false;
    std::swap(m_paths[*m_selected], m_paths[*m_selected - 1]);
    // The selection follows the moved entry, so repeated calls carry it to the top.
    --*m_selected;
    return true;
}

bool PackFileList::Down()
{
    if (!m_selected || *m_selected + 1 >= static_cast<int>(m_paths.size()))
        return false;
    std::swap(m_paths[*m_selected], m_paths[*m_selected + 1]);
    ++*m_selected;
    return true;
}

} // namespace qb
