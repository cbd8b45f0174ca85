/* The stb PNG writer for the Windows build (the tests' pictures), where Debian has no libstb. */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
