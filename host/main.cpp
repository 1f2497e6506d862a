#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <random>
#include <span>
#include <string>

#include "app/program.h"
#include "host/data_messages/shown_text.h"
#include "host/figures/figure_start.h"
#include "host/launch/backend_factory.h"
#include "host/launch/bundled_data.h"
#include "host/launch/cli.h"
#include "host/launch/data_choice.h"
#include "host/launch/data_notices.h"
#include "host/launch/end_message.h"
#include "host/launch/output_guard.h"
#include "host/launch/screensaver_command.h"
#include "host/launch/with_figure_skip.h"
#include "host/launch/with_kind_chooser.h"
#include "host/process/signals.h"
#include "host/system/command_line.h"
#include "host/system/screensaver_settings.h"
#include "host/system/stoppable_files.h"
#include "screen/screen.h"
#include "support/keyboard.h"
#include "support/path_text.h"

namespace linefigs {

namespace {
// Output files are named relative to where the program was started, not to -C.
void makeAbsolute(std::string& path) {
    if (!path.empty()) path = textOfPath(std::filesystem::absolute(pathFromText(path)));
}

// A run with --start-time repeats exactly, random kinds included.
std::uint32_t kindSeed(const HostOptions& options) {
    if (!options.startTime) return std::random_device{}();
    const TimeOfDay& t = *options.startTime;
    return static_cast<std::uint32_t>(((t.hours * 60 + t.minutes) * 60 + t.seconds) * 100 +
                                      t.hundredths);
}

// The help or the version on standard output; one that cannot be written
// (closed, read-only, full) is a failure and says so, as a script relies on it.
int printAnswer(const std::string& text) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0) return 0;
    const int number = errno != 0 ? errno : EIO;
    std::cerr << "linefigs: cannot write to standard output: " << std::strerror(number) << '\n';
    return 2;
}

// With --figure, the backend sees the run only from that figure on.
std::unique_ptr<Backend> shownFrom(std::unique_ptr<Backend> backend, const FigureStart& start,
                                   Keyboard& keyboard) {
    return start.firstShown > 0 ? withFigureSkip(std::move(backend), keyboard, start.firstShown)
                                : std::move(backend);
}
}  // namespace

}  // namespace linefigs

int main(int argc, char** argv) {
    using namespace linefigs;
    installEndingSignalCleanup();
    try {
        std::vector<std::string> arguments = commandLineArguments(argc, argv);
        // Windows starts a screensaver by its own conventions (/s, /p, /c).
        if (!arguments.empty() && isScreensaverProgram(arguments[0])) {
            const std::span<const std::string> given(arguments.begin() + 1, arguments.end());
            if (const auto command = screensaverCommand(given)) {
                if (command->kind == ScreensaverCommand::Kind::Settings) {
                    return editScreensaverSettings(command->window);
                }
                std::vector<std::string> own =
                    screensaverArguments(*command, keptScreensaverOptions());
                own.insert(own.begin(), arguments[0]);
                arguments = std::move(own);
            }
        }
        std::vector<char*> pointers;
        pointers.reserve(arguments.size() + 1);
        for (std::string& argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        CliResult cli = parseCommandLine(static_cast<int>(arguments.size()), pointers.data());
        if (!cli.options) {
            if (cli.exitStatus != 0) {
                std::cerr << cli.text;
                return cli.exitStatus;
            }
            return printAnswer(cli.text);
        }
        HostOptions& options = *cli.options;
        makeAbsolute(options.screenshot);
        makeAbsolute(options.record);
        makeAbsolute(options.svg);
        makeAbsolute(options.dataFile);
        options.startDirectory = textOfPath(std::filesystem::current_path());
        if (!options.directory.empty()) {
            std::error_code error;
            std::filesystem::current_path(pathFromText(options.directory), error);
            if (error) {
                std::cerr << "linefigs: cannot change to directory " << shownText(options.directory)
                          << ": " << error.message() << '\n';
                return 2;
            }
        }

        const std::filesystem::path bundledFolder = bundledDataFolder();
        const DataChoice data = chooseDataFile(options, bundledFolder);
        if (const std::string refusal = outputOverData(options, dataFileRead(data));
            !refusal.empty()) {
            std::cerr << "linefigs: " << refusal << '\n';
            return 2;
        }

        // Pictures name the data they were drawn from, unless it came with the program.
        if (std::error_code same;
            !std::filesystem::equivalent(dataFileRead(data), bundledFolder / "str4.DAT", same)) {
            options.dataRead = dataFileRead(data).string();
        }

        // The PC's text screen before start and after the end: 80 columns.
        Screen screen(80);
        Keyboard keyboard;
        std::string reason;
        const FigureStart start = figureStart(options);
        const std::unique_ptr<Backend> backend = withKindChooser(
            shownFrom(makeBackend(options, screen, keyboard, currentEnvironment(), reason), start,
                      keyboard),
            keyboard, options.kind, options.screensaver, kindSeed(options));
        if (!backend) {
            std::cerr << "linefigs: " << reason << '\n';
            return 2;
        }
        // Messages go out at once, while a window still shows the report and
        // waits for a key, so whoever started the program sees why; a terminal
        // is given back first.
        const bool onTheTerminal = backend->drawsOnTheTerminal();
        DataNotices withNotices(*backend, std::cerr, onTheTerminal);
        if (!data.notice.empty()) withNotices.tell(data.notice);
        // Loading gives way to a stop signal too, however the data comes.
        const ProgramEnd end = runProgram(withNotices, screen, keyboard, data.file,
                                          start.figuresPassed, stoppableFileSystem(stopRequested));
        // The hint names the program's own data only where there is some.
        std::error_code error;
        const bool bundledHere =
            std::filesystem::is_regular_file(bundledFolder / "str4.DAT", error);
        const std::string message = endMessage(end, bundledHere ? bundledFolder : "");
        if (!onTheTerminal) std::cerr << message << std::flush;
        const int status = backend->finish(end);
        if (onTheTerminal) std::cerr << withNotices.heldBack() << message;
        return status;
    } catch (const BackendRefusal& refusal) {
        std::cerr << "linefigs: " << refusal.what() << '\n';
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "linefigs: " << failure.what() << '\n';
        return 1;
    }
}
