// stb_image's implementation, compiled with the project so the sanitizers see into it.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>
