// The exported entry points of libPictureKit. Each one catches everything: nothing but an int
// crosses the library's boundary.
#include "common/plugins/picturekit.h"

#include "common/pathtext.h"
#include "common/plugins/export.h"

#include "plugins/picturekit/pictureconverter.h"

#include <string>


namespace {

// Kept per thread, so conversions on different threads don't overwrite each other's reason; it has
// to be read on the thread that made the call.
thread_local std::string lastError;

// Returns false every time, so a check can record its reason and leave in one statement.
bool Refuse(const std::string &why)
{
    lastError = why;
    return false;
}

// Arguments are checked before any file is touched. A zero width or height passes here and is
// refused by PictureConversion::run.
bool Convert(const char *source, const char *output, unsigned short width, unsigned short height, int pixelFormat,
             int fit, const unsigned char *background)
{
    using vox::picture::Fit;
    if (!source || !output || !background)
        return Refuse("no source, output or background given");
    if (pixelFormat != PICTUREKIT_PIXEL_FORMAT_RGB565)
        return Refuse("pixel format " + std::to_string(pixelFormat) + " is not known (2: RGB565)");
    if (fit != PICTUREKIT_FIT_STRETCH && fit != PICTUREKIT_FIT_KEEP_PROPORTIONS)
        return Refuse("fit " + std::to_string(fit) + " is not known (0: stretch, 1: keep proportions)");
    vox::picture::PictureConversion conversion;
    conversion.source = vox::PathFromUtf8(source);
    conversion.output = vox::PathFromUtf8(output);
    conversion.width = width;
    conversion.height = height;
    // Only two values get past the check above, so anything but stretch means keep proportions.
    conversion.fit = fit == PICTUREKIT_FIT_STRETCH ? Fit::Stretch : Fit::KeepProportions;
    conversion.background = {background[0], background[1], background[2]};
    std::string error;
    if (!conversion.run(error))
        return Refuse(error);
    // A success wipes the reason an earlier failure left on this thread.
    lastError.clear();
    return true;
}

} // namespace

extern "C" {

VOX_PLUGIN_EXPORT int ConvertImageResourceToRBF(const char *source, const char *output, unsigned short width,
                                                unsigned short height, int pixelFormat, int fit,
                                                const unsigned char *background)
{
    // Building strings and buffers can throw, and the caller may be plain C, so exceptions end
    // here as a recorded reason and 0.
    try {
        return Convert(source, output, width, height, pixelFormat, fit, background) ? 1 : 0;
    } catch (const std::exception &e) {
        Refuse(std::string("internal error: ") + e.what());
    } catch (...) {
        Refuse("internal error");
    }
    return 0;
}

// The pointer leads into this thread's own string: the caller must not free it, and should copy
// the text before converting again on this thread or letting the thread end.
VOX_PLUGIN_EXPORT const char *PictureKitLastError(void)
{
    return lastError.c_str();
}

} // extern "C"
