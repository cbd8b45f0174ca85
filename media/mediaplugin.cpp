// The exports of libVoxMedia: the FFmpeg readers behind AudioFileInfo::Read, DecodeToMonoPcm and
// ResampleMonoPcm.
#include "media/mediaplugin.h"

#include "common/plugins/export.h"

#include <exception>

namespace {

// Runs `work` and turns its bool into 1 or 0. The handlers write through `error`, so it must not
// be null; a plain false keeps whatever text `work` itself put there.
template<typename Work>
int Guarded(vox::Text *error, Work work)
{
    try {
        return work() ? 1 : 0;
    } catch (const std::exception &e) {
        *error = VOX_TEXT("CoreTexts", "internal error: %1").arg(e.what());
    } catch (...) {
        *error = VOX_TEXT("CoreTexts", "internal error");
    }
    return 0;
}

} // namespace

extern "C" {

VOX_PLUGIN_EXPORT int VoxMediaReadInfo(const std::filesystem::path *path, vox::AudioFileInfo *info, vox::Text *error)
{
    // media/medialibrary.cpp defines the same name to call through this export. This library must
    // link the FFmpeg body instead, or the call would come straight back here.
    return Guarded(error, [&] { return vox::AudioFileInfo::Read(*path, *info, *error); });
}

VOX_PLUGIN_EXPORT int VoxMediaDecode(const std::filesystem::path *path, int targetRate, vox::MonoPcm *out,
                                    vox::Text *error)
{
    return Guarded(error, [&] { return vox::DecodeToMonoPcm(*path, targetRate, *out, *error); });
}

VOX_PLUGIN_EXPORT int VoxMediaResample(const vox::MonoPcm *in, int targetRate, vox::MonoPcm *out, vox::Text *error)
{
    return Guarded(error, [&] { return vox::ResampleMonoPcm(*in, targetRate, *out, *error); });
}

} // extern "C"
