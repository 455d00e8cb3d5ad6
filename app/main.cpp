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
#ifdef __EMSCRIPTEN__
    // The page keeps running after main: the browser calls each frame, so the runner must outlive it.
    // An exception that gets this far would reach the page as a bare number: it is said in words.
    try {
        return (new app::AppRunner(parsed.options))->Run(std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "hexderby: [error] stopped by an exception: " << e.what() << std::endl;
        throw;
    }
#else
    return app::AppRunner(parsed.options).Run(std::cout, std::cerr);
#endif
}
