/*
 * Parsing yields either an exit code, returned at once, or the options the application is run
 * with.
 */
#include <variant>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseCommandLine(argc, argv);
    if (const int* code = std::get_if<int>(&parsed)) return *code;
    app::Application application(std::get<app::AppOptions>(parsed));
    return application.Run();
}
