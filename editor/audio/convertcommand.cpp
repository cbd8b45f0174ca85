#include "editor/audio/convertcommand.h"

#include "editor/audio/converttowav.h"
#include "editor/audio/samplingrates.h"
#include "editor/project/programtexts.h"

#include <algorithm>

namespace vox {

ConvertCommand::ConvertCommand(UserPort &port)
    : m_port(port)
{
}

bool ConvertCommand::Run()
{
    const FileChoice input = m_port.chooseFilesToOpen(kOpenFilter, false);
    if (!input.isChosen())
        return false;
    const std::vector<int> rates = OfferedRates(kMaxRate);
    const std::optional<int> rate = m_port.chooseRate(rates);
    if (!rate || std::find(rates.begin(), rates.end(), *rate) == rates.end())
        return false;
    const std::optional<std::string> output = m_port.chooseFileToSave(kSaveFilter, "wav");
    if (!output)
        return false;

    std::string error;
    if (!ConvertToWav(input.paths.front(), *output, *rate, error)) {
        m_port.showMessage(kProgramTitle, "MP3/WMA to WAV Convert failed!\n" + error, MessageIcon::Error);
        return false;
    }
    m_port.showMessage(kProgramTitle, "MP3/WMA to WAV Convert OK!", MessageIcon::Information);
    return true;
}

} // namespace vox
