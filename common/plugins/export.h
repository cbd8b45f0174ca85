#pragma once

// The mark of an entry point that a run-time library (ToneCodec, PictureKit, HX3301HidDriver,
// VoxMedia) exports; everything else in those libraries stays hidden. Put it before the return
// type of a function with C linkage.
#if defined(_WIN32)
#define VOX_PLUGIN_EXPORT __declspec(dllexport)
#else
#define VOX_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
