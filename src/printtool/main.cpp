// zelvorin-print: see PrintTool.h.
#include "PrintTool.h"

#include <QApplication>
#include <iostream>

int main(int argc, char** argv) {
    // Fonts, page metrics and the worksheets' text area need an application, not a screen: work
    // from a plain terminal.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return RunPrintTool(args, std::cerr);
}
