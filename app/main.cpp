// hexderby: parses the command line, then runs the game loop (see docs/architecture.md).
#include "app/AppOptions.h"
#include "app/AppRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (parsed.ShouldExit()) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.output;
        return parsed.exitCode;
    }
    return app::AppRunner(parsed.options).Run(std::cout, std::cerr);
}
