#pragma once

// The C interface of the PictureKit library (libPictureKit.so), loaded at run time from the
// program folder. Paths are zero-terminated UTF-8 strings (also on Windows). The converter
// answers non-zero for success and 0 for failure; a failed call writes no output file.

#ifdef __cplusplus
extern "C" {
#endif

// Converts a JPEG, BMP, PNG or GIF file (a GIF's first frame) into the chip's picture format:
// `width` × `height` pixels, row by row from the top, each pixel two bytes little-endian RGB565.
// `pixelFormat` must be 2 (two bytes a pixel). `fit` 1 keeps the picture's proportions and
// centres it, the bars around it in `background`; 0 stretches it over the whole frame.
// `background` points to three bytes red, green, blue; transparent pixels show it too.
typedef int (*ConvertImageResourceToRBFFunction)(const char *source, const char *output, unsigned short width,
                                                 unsigned short height, int pixelFormat, int fit,
                                                 const unsigned char *background);

// Why the last call on this thread failed, in words ("" after a success).
typedef const char *(*PictureKitLastErrorFunction)(void);

#ifdef __cplusplus
}
#endif

// Export names.
#define PICTUREKIT_CONVERT_IMAGE "ConvertImageResourceToRBF"
#define PICTUREKIT_LAST_ERROR "PictureKitLastError"

// The values of the converter's constant arguments.
#define PICTUREKIT_PIXEL_FORMAT_RGB565 2
#define PICTUREKIT_FIT_STRETCH 0
#define PICTUREKIT_FIT_KEEP_PROPORTIONS 1
