/*
 * Parses the zelvorin-print command line and dispatches the work. With --worksheet the texts go to
 * PrintWorksheets. Otherwise the single printer file goes to PrintFileToPdf when -o is given, or
 * to PrintFile for the printer. The outcome becomes the exit status (0 printed, 1 failed, 2 bad
 * command line), with a message on err.
 */
#include "PrintTool.h"

#include "WorksheetTool.h"
#include "common/FileLayer.h"
#include "printing/PrintFile.h"
#include "printing/PrintJob.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

constexpr const char* Usage = "usage: zelvorin-print FILE [-o OUT.pdf] [--dos] | "
                              "zelvorin-print --worksheet TEXT... [-o OUT.pdf]";

struct Options {
    std::vector<std::string> files;
    bool worksheet = false;
    std::optional<std::string> pdf;
    bool dos = false;
};

std::optional<Options> Parse(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--dos") {
            options.dos = true;
        } else if (arg == "--worksheet") {
            options.worksheet = true;
        } else if (arg == "-o") {
            // A second -o, or -o with no value or an empty value, makes the whole command line
            // invalid.
            if (options.pdf || i + 1 >= args.size() || args[i + 1].empty())
                return std::nullopt;
            options.pdf = args[++i];
        } else if (arg.empty() || (arg.size() > 1 && arg[0] == '-')) {
            return std::nullopt;
        } else {
            options.files.push_back(arg);
        }
    }
    // A printer file comes alone; worksheets are one or more texts, never DOS-coded.
    if (options.files.empty() || (options.worksheet ? options.dos : options.files.size() > 1))
        return std::nullopt;
    return options;
}

// The file layer takes absolute system paths; command-line paths are relative to here.
std::string SystemPathOf(const std::string& arg) {
    // Relative paths are resolved against the process's current folder before being converted for
    // the file layer.
    return SystemPath(QFileInfo(QString::fromUtf8(arg)).absoluteFilePath());
}

} // namespace

int RunPrintTool(const std::vector<std::string>& args, std::ostream& err) {
    const auto options = Parse(args);
    if (!options) {
        err << Usage << '\n';
        return 2;
    }
    if (options->worksheet)
        return PrintWorksheets(options->files, options->pdf, err);
    const std::string& given = options->files.front();
    const std::string file = SystemPathOf(given);
    // The PDF path is made absolute against the current folder as well; PrintFileToPdf gives no
    // reason text, so the outcome's reason is left empty.
    const PrintOutcome outcome =
        options->pdf
            ? PrintOutcome{PrintFileToPdf(
                               file, options->dos,
                               QFileInfo(QString::fromUtf8(*options->pdf)).absoluteFilePath()),
                           {}}
            : PrintFile(file, options->dos);
    switch (outcome.result) {
    case PrintResult::Printed:
        return 0;
    case PrintResult::NothingToPrint:
        err << "zelvorin-print: " << given << ": missing, unreadable, too large or empty\n";
        return 1;
    case PrintResult::NoPrinter:
    case PrintResult::Failed:
        // The reason text is shown only for a printer; a PDF failure names the output file
        // instead.
        if (options->pdf)
            err << "zelvorin-print: printing failed (" << *options->pdf
                << " could not be written)\n";
        else
            err << "zelvorin-print: " << PrintJob::FailureMessage(outcome.reason).toStdString()
                << '\n';
        return 1;
    }
    // Reached only for a result value that none of the cases above handle.
    return 1;
}
