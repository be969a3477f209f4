// tuvo: the engine's command-line tool; one subcommand per file.
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ConvertCommand.h"
#include "cli/InfoCommand.h"
#include "cli/MeasureCommand.h"
#include "cli/ProjectCommand.h"
#include "cli/RenderCommand.h"
#include "cli/SunCommand.h"

namespace {

// Run gets the arguments after the command name plus the standard streams, and returns the exit
// status.
struct TSubcommand {
    std::string_view Name;
    std::string_view Summary;
    int (*Run)(const std::vector<std::string>& Args, std::istream& In, std::ostream& Out, std::ostream& Err);
};

// This order is the order of the usage listing; lookup takes the first entry with the name.
const TSubcommand Subcommands[] = {
    {"convert", "write the layers of several files as one layer file", RunConvertCommand},
    {"info", "describe layer files: store, rectangle, presenters and objects", RunInfoCommand},
    {"project", "turn degrees into device pixels of a view and back", RunProjectCommand},
    {"render", "draw the Earth through a view into a PNG picture", RunRenderCommand},
    {"measure", "bearing and distance along an ellipsoid between two points", RunMeasureCommand},
    {"sun", "rise, transit and set of the sun and the moon at a place, and the moon's phase", RunSunCommand},
};

// The manual's page on this tool: the build and the installation put the manual's pages beside the program.
std::string ManualPage()
{
    // The error_code overloads report failure instead of throwing. Where /proc/self/exe cannot be
    // read, or the page is not a regular file, the source-tree hint is returned.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path page = program.parent_path() / "manual" / "command-line-tool.html";
    if (!error && std::filesystem::is_regular_file(page, error)) return page.string();
    return "doc/manual/command-line-tool.html in the source tree";
}

void PrintUsage(std::ostream& Out)
{
    Out << "usage: tuvo COMMAND [OPTIONS]   (tuvo help COMMAND, or tuvo COMMAND --help, tells more)\n";
    for (const TSubcommand& c : Subcommands) Out << "  " << c.Name << "  " << c.Summary << '\n';
    Out << "manual: " << ManualPage() << " (the whole manual: TuvoCAD's Help menu, or F1 in any window)\n";
}

const TSubcommand* FindSubcommand(std::string_view Name)
{
    for (const TSubcommand& c : Subcommands)
        if (c.Name == Name) return &c;
    // The message is printed here, so callers only need to return 2.
    std::cerr << "tuvo: unknown command " << Name << '\n';
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    // With no command, usage goes to stderr with status 2; an explicit help request below prints
    // it to stdout with 0.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return 2;
    }
    const std::string_view name = argv[1];
    // Skips the program name and the command name.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (name == "--help" || name == "-h" || (name == "help" && args.empty())) {
        PrintUsage(std::cout);
        return 0;
    }
    if (name == "help") {
        // "help X" runs X with the single argument "--help"; any further arguments are ignored.
        const TSubcommand* c = FindSubcommand(args.front());
        return c ? c->Run({"--help"}, std::cin, std::cout, std::cerr) : 2;
    }
    const TSubcommand* c = FindSubcommand(name);
    return c ? c->Run(args, std::cin, std::cout, std::cerr) : 2;
}
