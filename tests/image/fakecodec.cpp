// A stand-in for the ToneCodec library in the program folder of the image comparison: its
// "encoding" of a file is the file's own bytes, so an independent model knows every encoded sound.
#include <filesystem>
#include <fstream>
#include <string>

extern "C" __attribute__((visibility("default"))) int ConvertWAVToMDM(const char *input, const char *output,
                                                                       const char *sideBase)
{
    std::error_code error;
    std::filesystem::copy_file(input, output, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return 0;
    if (sideBase)
        std::ofstream(std::string(sideBase) + ".h") << "/* encoded */\n";
    return 1;
}
