// The examples of the docs are the program's own output: the status lines that README.md and
// docs/options.md show, worked out here from the same command line and monitors.
#include "guard/options.h"
#include "guard/status.h"
#include "guard_fixture.h"

#include <fstream>
#include <sstream>
#include <string>

namespace pellavin {
namespace {

std::string Read(const std::string& relative) {
    std::ifstream file(std::string(PELLAVIN_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class Docs : public GuardTest {};

TEST_F(Docs, TheStatusExamplesAreTheProgramsOwnLines) {
    desktop.AddMonitor({0, 0, 2560, 1440});
    desktop.AddMonitor({-1920, 360, 0, 1440});
    desktop.CommandLine = u"pellavin.exe cornres lag 30";
    ReadOptions(desktop);
    TText text;
    AddStatus(desktop, {PELLAVIN_VERSION, 1234, false}, text);
    AddLogonLine(text, nullptr); // as the start that asks adds it
    // Indented by four spaces, as a Markdown code block.
    std::string block = "\n";
    for (const char16_t c : text.View()) {
        if (block.back() == '\n')
            block += "    ";
        block += static_cast<char>(c);
    }
    for (const char* doc : {"README.md", "docs/options.md"})
        EXPECT_NE(Read(doc).find(block + "\n"), std::string::npos)
            << doc << " does not show, as the program prints it:" << block;
}

} // namespace
} // namespace pellavin
