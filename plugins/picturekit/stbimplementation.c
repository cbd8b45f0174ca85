/* The stb decoders and scaler compiled into PictureKit itself, so that sanitizer and fuzz builds
   instrument them too, and so that only the four picture formats we accept are built at all. */
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_GIF
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#ifndef VOX_STB_RESIZE_LINKED
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
#endif
