/*
 * Builds an argv of UTF-8 strings that this object owns, and on Windows switches the console's
 * output code page until it is destroyed.
 */
#include "cli/utf8commandline.h"

#ifdef _WIN32
#include "common/pathtext.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

namespace vox::cli {
namespace {

#ifdef _WIN32
std::vector<std::string> SystemArguments(int argc, char **argv)
{
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    // Without the wide command line, main()'s own arguments serve as they are.
    if (!wide)
        return {argv, argv + argc};
    std::vector<std::string> arguments;
    for (int index = 0; index < count; ++index)
        arguments.push_back(Utf8FromPath(std::filesystem::path(wide[index])));
    LocalFree(wide);
    return arguments;
}
#else
std::vector<std::string> SystemArguments(int argc, char **argv)
{
    return {argv, argv + argc};
}
#endif

} // namespace

Utf8CommandLine::Utf8CommandLine(int argc, char **argv) : m_arguments(SystemArguments(argc, argv))
{
    // The pointers lead into the strings themselves, so they are taken once the list is complete,
    // and it must not change afterwards.
    for (std::string &argument : m_arguments)
        m_pointers.push_back(argument.data());
    m_pointers.push_back(nullptr);
#ifdef _WIN32
    m_consoleCodePage = GetConsoleOutputCP();
    // Zero means no code page could be read; the destructor then has nothing to restore.
    if (m_consoleCodePage != 0)
        SetConsoleOutputCP(CP_UTF8);
#endif
}

Utf8CommandLine::~Utf8CommandLine()
{
#ifdef _WIN32
    if (m_consoleCodePage != 0)
        SetConsoleOutputCP(m_consoleCodePage);
#endif
}

} // namespace vox::cli
