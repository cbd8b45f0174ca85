#pragma once

#include <string>
#include <vector>

namespace vox::cli {

// vxtool's arguments and console output as UTF-8 on every system. Linux hands them over as
// they are. Windows gives main() its arguments in the local code page, which loses "Zoë" or
// "声音" from a path: they are read again from the UTF-16 command line. The console is switched
// to UTF-8 output for as long as vxtool runs, so names print the same bytes as on Linux, and
// given back its own code page at the end.
class Utf8CommandLine
{
public:
    Utf8CommandLine(int argc, char **argv);
    ~Utf8CommandLine();
    Utf8CommandLine(const Utf8CommandLine &) = delete;
    Utf8CommandLine &operator=(const Utf8CommandLine &) = delete;

    int count() const { return static_cast<int>(m_pointers.size()) - 1; }
    // argv in UTF-8, ending in a null pointer as main()'s does.
    char **values() { return m_pointers.data(); }

private:
    std::vector<std::string> m_arguments;
    std::vector<char *> m_pointers;
    unsigned m_consoleCodePage = 0;
};

} // namespace vox::cli
