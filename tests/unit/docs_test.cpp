// The examples of the docs are the program's own output: the status lines that README.md and
// docs/options.md show, worked out here from the same command line and monitors.
#include "guard/options.h"
#include "guard/status.h"
#include "guard_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// As a failure shows it: non-ASCII as '?'.
std::string Ascii(std::u16string_view text) {
    std::string shown;
    for (const char16_t c : text)
        shown += c < 0x80 ? static_cast<char>(c) : '?';
    return shown;
}

// UTF-8 to UTF-16, for the docs' few characters beyond ASCII ("597×336").
std::u16string Widened(std::string_view s) {
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80 || i + 1 >= s.size())
            out += static_cast<char16_t>(c);
        else if ((c & 0xE0) == 0xC0)
            out += static_cast<char16_t>((c & 0x1F) << 6 | (s[++i] & 0x3F));
        else if (i + 2 < s.size())
            out += static_cast<char16_t>((c & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 |
                                         (s[i + 2] & 0x3F)),
                i += 2;
    }
    return out;
}

struct Typed {
    std::string doc;
    int line;
    std::string arguments; // what follows the program
    bool showsIgnored;     // in a paragraph marked "<!-- shows ignored -->", to show "ignored:"
};

// What follows a program at the start of text: "pellavin.exe", "pellavin" or ".\pellavin", or a
// path to pellavin.exe, quoted or not; npos when text holds no such command.
std::size_t AfterProgram(std::string_view text) {
    for (const std::string_view program : {".\\pellavin ", "pellavin.exe ", "pellavin "})
        if (text.starts_with(program) || text == program.substr(0, program.size() - 1))
            return text.size() < program.size() ? text.size() : program.size();
    const std::size_t exe = text.find("pellavin.exe");
    if (exe == std::string_view::npos || exe == 0 || text.find(' ') < exe ||
        (text[exe - 1] != '\\' && text[exe - 1] != '/'))
        return std::string_view::npos; // a path to it, with no space here
    std::size_t at = exe + 12;
    if (at < text.size() && text[at] == '"')
        ++at;
    return at == text.size() || text[at] == ' ' ? at : std::string_view::npos;
}

// Every command line a user may type from the docs: the lines of code blocks, and the code spans
// in the text and the tables, that start with the program.
std::vector<Typed> CommandLines() {
    std::vector<Typed> found;
    std::vector<std::string> docs = {"README.md"};
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(PELLAVIN_SOURCE_DIR) + "/docs"))
        if (entry.path().extension() == ".md")
            docs.push_back("docs/" + entry.path().filename().string());
    for (const std::string& doc : docs) {
        std::istringstream text(Read(doc));
        std::string line;
        bool marked = false; // a mark holds until the next blank line
        for (int number = 1; std::getline(text, line); ++number) {
            if (line.find_first_not_of(' ') == std::string::npos) {
                marked = false;
                continue;
            }
            marked = marked || line.find("<!-- shows ignored -->") != std::string::npos;
            const auto add = [&](std::string_view command) {
                // cmd and PowerShell: "start /wait", "cmd /c" before it; a pipe after it.
                for (const std::string_view before : {"start /wait ", "cmd /c "})
                    if (command.starts_with(before))
                        command.remove_prefix(before.size());
                if (const std::size_t pipe = command.find(" | "); pipe != std::string_view::npos)
                    command = command.substr(0, pipe);
                if (const std::size_t at = AfterProgram(command); at != std::string_view::npos)
                    found.push_back({doc, number, std::string(command.substr(at)), marked});
            };
            if (line.starts_with("    ")) {
                add(std::string_view(line).substr(line.find_first_not_of(' ')));
                continue;
            }
            for (std::size_t open = line.find('`'); open != std::string::npos;) {
                const std::size_t close = line.find('`', open + 1);
                if (close == std::string::npos)
                    break;
                add(std::string_view(line).substr(open + 1, close - open - 1));
                open = line.find('`', close + 1);
            }
        }
    }
    return found;
}

// Every command line of the docs reads whole: no argument is ignored, so none carries a comment
// (cmd passes "#" and all after it on as words). The action words take nothing more, but for
// "logon", whose words are read as a start's.
TEST_F(Docs, EveryCommandLineReadsWhole) {
    const std::vector<Typed> lines = CommandLines();
    ASSERT_GT(lines.size(), 40u);
    for (const Typed& typed : lines) {
        desktop.CommandLine = u"pellavin.exe " + Widened(typed.arguments);
        std::vector<std::string> ignored;
        const TAction action = ReadAction(desktop);
        if (action == TAction::Logon) {
            const TLogonWords logon = ReadLogonWords(desktop);
            if (!logon.Ignored.empty())
                ignored.push_back(Ascii(logon.Ignored));
            desktop.CommandLine = u"pellavin.exe " + std::u16string(logon.Words);
        } else if (action != TAction::None) {
            // "goto" takes the monitor after it.
            const bool named = action == TAction::Goto && ReadGoto(desktop) != 0;
            std::istringstream words(typed.arguments);
            for (std::string word, before; words >> word; before = word)
                if (word != ActionNames[static_cast<int>(action)] && !(named && before == "goto"))
                    ignored.push_back(word);
            desktop.CommandLine = u"pellavin.exe";
        }
        ReadOptions(desktop);
        VisitIgnored(
            desktop,
            [](void* context, std::u16string_view argument) noexcept {
                static_cast<std::vector<std::string>*>(context)->push_back(Ascii(argument));
            },
            &ignored);
        VisitSizes(
            desktop,
            [](void* context, std::u16string_view size, bool readable, const TTypedSize&) noexcept {
                if (!readable)
                    static_cast<std::vector<std::string>*>(context)->push_back(Ascii(size));
            },
            &ignored);
        VisitAligns(
            desktop,
            [](void* context, std::u16string_view align, bool named) noexcept {
                if (!named)
                    static_cast<std::vector<std::string>*>(context)->push_back(Ascii(align));
            },
            &ignored);
        if (typed.showsIgnored)
            continue; // there to show "ignored:"
        std::string all;
        for (const std::string& i : ignored)
            all += " [" + i + "]";
        EXPECT_TRUE(ignored.empty()) << typed.doc << ":" << typed.line << ": pellavin.exe "
                                     << typed.arguments << "\n  ignores" << all;
    }
}

} // namespace
} // namespace pellavin
