/*
 * Keeps the two converter libraries together and reports the first one that will not load. Load
 * may be called again after a failure: a picture converter that is already in stays loaded while
 * the speech converter is tried once more.
 */
#include "burner/pack/converterlibraries.h"

#include "common/pathtext.h"
#include "common/userport.h"

namespace qb {

// The audio converter is given m_folder because the parameter has already been moved from; this
// relies on m_folder being declared before it.
ConverterLibraries::ConverterLibraries(std::filesystem::path folder) : m_folder(std::move(folder)), m_audioConverter(m_folder)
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
    return vox::ToneCodecLibrary::FileName();
}

static bool failure(const std::string &fileName, vox::MessageSink &messages)
{
    messages.showMessage(VOX_TEXT("QuickBurner", "Error"), VOX_TEXT("QuickBurner", "Load %1 failure!!!").arg(fileName),
                         vox::MessageIcon::None);
    return false;
}

bool ConverterLibraries::Load(vox::MessageSink &messages)
{
    if (!m_imageConverter.isLoaded() && !m_imageConverter.load(m_folder / vox::PathFromUtf8(ImageConverterFileName())))
        return failure(ImageConverterFileName(), messages);
    if (!m_audioConverter.load())
        return failure(AudioConverterFileName(), messages);
    return true;
}

} // namespace qb
