#include "burner/pack/converterlibraries.h"

#include "common/userport.h"

namespace qb {

ConverterLibraries::ConverterLibraries(std::filesystem::path folder) : m_folder(std::move(folder))
{
}

ConverterLibraries::~ConverterLibraries()
{
    m_audioConverter.unload();
    m_imageConverter.unload();
}

std::string ConverterLibraries::ImageConverterFileName()
{
    return vox::SharedLibrary::platformFileName("PictureKit");
}

std::string ConverterLibraries::AudioConverterFileName()
{
    return vox::SharedLibrary::platformFileName("ToneCodec");
}

static bool loadOne(vox::SharedLibrary &library, const std::filesystem::path &folder, const std::string &fileName,
                    vox::MessageSink &messages)
{
    if (library.isLoaded() || library.load(folder / fileName))
        return true;
    messages.showMessage("Error", "Load " + fileName + " failure!!!", vox::MessageIcon::None);
    return false;
}

bool ConverterLibraries::Load(vox::MessageSink &messages)
{
    return loadOne(m_imageConverter, m_folder, ImageConverterFileName(), messages)
        && loadOne(m_audioConverter, m_folder, AudioConverterFileName(), messages);
}

} // namespace qb
