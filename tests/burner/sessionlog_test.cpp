// QuickBurner's log and the programmer's settings file: kept across sessions, shared by two
// windows line by line, set aside at 1 MiB, and never opened through a link, a second name or a
// FIFO.
#include "burner/download/sessionlog.h"
#include "burner/driver/programmerconfig.h"
#include "common/programmersettings.h"
#include "tests/burner/simenvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using qb::SessionLog;
using qb::test::SimEnvironment;

namespace {

// Binary, like WriteText, so that sizes and line ends compare byte for byte.
std::string ReadText(const std::filesystem::path &file)
{
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

void WriteText(const std::filesystem::path &file, const std::string &text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// What may stand where a small file of ours should be: each is refused, and what it leads to
// is left as it was.
enum class Intruder { SymbolicLink, HardLink, Fifo };

// The place must still be free and its folder must exist; a hard link also needs the victim to be
// there already. The ASSERT inside requires a void function, and when it fails it leaves only this
// helper, not the calling test.
void PlaceIntruder(Intruder kind, const std::filesystem::path &where, const std::filesystem::path &victim)
{
    switch (kind) {
    case Intruder::SymbolicLink:
        std::filesystem::create_symlink(victim, where);
        break;
    case Intruder::HardLink:
        std::filesystem::create_hard_link(victim, where);
        break;
    case Intruder::Fifo:
        ASSERT_EQ(::mkfifo(where.c_str(), 0600), 0);
        break;
    }
}

} // namespace

TEST(SessionLog, KeepsEarlierSessionsAndSharesTheFileLineByLine)
{
    SimEnvironment environment;
    const auto file = environment.folder() / "state" / "quickburner.log";
    // A session of its own: the temporary log is destroyed at the end of the statement. Nothing
    // here makes the "state" folder, so the log has to.
    SessionLog(file).append("the failure to report");
    // Two separate objects on one path, each used by one thread, so the test is about sharing the
    // file and not about sharing an object.
    SessionLog first(file);
    SessionLog second(file); // another window
    EXPECT_NE(ReadText(file).find("the failure to report"), std::string::npos) << "a start never cuts the log";

    constexpr int Lines = 400;
    const auto writeLines = [](SessionLog &log, char who) {
        for (int i = 0; i < Lines; ++i)
            log.append(std::string(1, who) + " line " + std::to_string(i) + " " + std::string(100, who));
    };
    std::thread a(writeLines, std::ref(first), 'a');
    std::thread b(writeLines, std::ref(second), 'b');
    a.join();
    b.join();

    std::istringstream lines(ReadText(file));
    // Group 2 is the writer's letter, and \2{100} demands the same letter a hundred times at the
    // end, so a line mixed from both writers cannot match.
    const std::regex whole(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[\d+\]  (the failure to report|([ab]) line (\d+) \2{100}))");
    std::set<std::string> seen;
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, whole)) << "a torn line: " << line.substr(0, 80);
        // The key is letter plus number, such as "a17". The line from the earlier session leaves
        // both groups unmatched and adds one empty key.
        seen.insert(match[2].str() + match[3].str());
    }
    // 2 * 400 + 1 = 801 lines. The total alone would miss a lost line made up for by a doubled
    // one, so the distinct keys are counted as well.
    EXPECT_EQ(count, 2 * Lines + 1);
    EXPECT_EQ(seen.size(), 2u * Lines + 1);
}

TEST(SessionLog, AFullLogIsSetAsideOnce)
{
    SimEnvironment environment;
    const auto file = environment.folder() / "quickburner.log";
    WriteText(file, std::string(SessionLog::RotateAt, 'x'));
    // Both logs are opened on the full file before either appends, as two windows would be.
    SessionLog first(file);
    SessionLog second(file);
    first.append("after the first");
    second.append("after the second");
    // Setting the log aside a second time would put the short new file in place of this one, and
    // the comparison would fail.
    EXPECT_EQ(ReadText(SessionLog::PreviousFile(file)), std::string(SessionLog::RotateAt, 'x'));
    const std::string now = ReadText(file);
    EXPECT_NE(now.find("after the first"), std::string::npos);
    EXPECT_NE(now.find("after the second"), std::string::npos) << "the second window followed the new file";
}

TEST(SessionLog, ALinkOrAFifoInItsPlaceIsRefusedAndNeverWrittenThrough)
{
    for (const Intruder kind : {Intruder::SymbolicLink, Intruder::HardLink, Intruder::Fifo}) {
        SCOPED_TRACE(int(kind));
        // A new environment for each kind, so that the log's place is free again for the next
        // intruder.
        SimEnvironment environment;
        const auto victim = environment.folder() / "precious.txt";
        WriteText(victim, "keep me");
        const auto file = environment.folder() / "quickburner.log";
        PlaceIntruder(kind, file, victim);
        SessionLog log(file); // returns at once, also for a FIFO without a reader
        log.append("written through?");
        EXPECT_FALSE(log.problem().empty());
        // This matters for the two links; a FIFO does not lead to the victim, and there the test
        // is that the calls above return at all.
        EXPECT_EQ(ReadText(victim), "keep me");
    }
}

TEST(ProgrammerSettingsFile, ALinkOrAFifoInItsPlaceIsRefusedWithItsReason)
{
    const std::pair<Intruder, std::string> cases[] = {
        {Intruder::SymbolicLink, "it is a symbolic link, which is not followed"},
        {Intruder::HardLink, "it has another name (a hard link)"},
        {Intruder::Fifo, "it is a pipe, which is not a regular file"},
    };
    for (const auto &[kind, reason] : cases) {
        SCOPED_TRACE(reason);
        SimEnvironment environment;
        // Without the variable the choice has to come from the settings file, which is where the
        // intruder stands.
        environment.unset("RK4500_PROGRAMMER");
        const auto victim = environment.folder() / "other.conf";
        // The victim holds a valid setting, so following a link would succeed and return "sim"; a
        // failure can then only come from the refusal.
        WriteText(victim, "RK4500_PROGRAMMER=sim\n");
        const auto file = qb::programmer::ProgrammerSettings::configFile();
        // Links and FIFOs can only be made in a folder that exists, and no Save has made it here.
        std::filesystem::create_directories(file.parent_path());
        PlaceIntruder(kind, file, victim);

        std::string error;
        // The result must be empty and the reason filled in; falling back quietly to a default
        // would hide the problem from the user.
        EXPECT_FALSE(qb::programmer::ProgrammerSettings::programmer(error));
        EXPECT_NE(error.find(reason), std::string::npos) << error;

        // Saving a choice neither hangs on it nor writes through it.
        vox::Text saveError;
        // A value unlike the victim's, so that a write that went through would show in the last
        // check.
        EXPECT_FALSE(qb::ProgrammerConfig::Save("sim:/elsewhere", saveError));
        EXPECT_NE(saveError.english().find(reason), std::string::npos) << saveError.english();
        EXPECT_EQ(ReadText(victim), "RK4500_PROGRAMMER=sim\n");
    }
}
