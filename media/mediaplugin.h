#pragma once

#include "common/text.h"

// The entry points of the VoxMedia library (libVoxMedia.so in the program folder): the part of the
// sound library that needs FFmpeg. Both sides are built together from this tree, so the calls pass
// our own types; nothing but an int and the filled-in values crosses, never an exception.

#include "media/audiodecoder.h"
#include "media/audiofileinfo.h"

#include <filesystem>
#include <string>

extern "C" {
// AudioFileInfo::Read and DecodeToMonoPcm as exports: non-zero for success.
typedef int (*VoxMediaReadInfoFunction)(const std::filesystem::path *path, vox::AudioFileInfo *info,
                                        vox::Text *error);
typedef int (*VoxMediaDecodeFunction)(const std::filesystem::path *path, int targetRate, vox::MonoPcm *out,
                                      vox::Text *error);
// ResampleMonoPcm as an export.
typedef int (*VoxMediaResampleFunction)(const vox::MonoPcm *in, int targetRate, vox::MonoPcm *out, vox::Text *error);
}

#define VOX_MEDIA_READ_INFO "VoxMediaReadInfo"
#define VOX_MEDIA_DECODE "VoxMediaDecode"
#define VOX_MEDIA_RESAMPLE "VoxMediaResample"
