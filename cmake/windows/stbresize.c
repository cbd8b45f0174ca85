/* The stb scaler for the Windows build, where Debian has no libstb to link. */
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb_image_resize.h>
