#include "host/terminal/terminal_answers.h"

namespace linefigs {

namespace {
constexpr std::string_view graphicsAnswer = "\x1b_Gi=31;";
constexpr std::string_view attributesAnswer = "\x1b[?";

// Whether `number` is one of the ';'-separated parameters.
bool hasParameter(std::string_view parameters, std::string_view number) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = parameters.find(';', start);
        if (parameters.substr(start, end - start) == number) return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}
}  // namespace

TerminalAnswers readAnswers(std::string_view input) {
    TerminalAnswers answers;
    std::size_t i = 0;
    while (i < input.size()) {
        const std::string_view at = input.substr(i);
        if (at.starts_with(graphicsAnswer)) {
            const std::size_t end = at.find("\x1b\\");
            if (end == std::string_view::npos) break;
            answers.kitty = at.substr(graphicsAnswer.size(), end - graphicsAnswer.size()) == "OK";
            i += end + 2;
            continue;
        }
        if (at.starts_with(attributesAnswer)) {
            std::size_t end = attributesAnswer.size();
            while (end < at.size() && ((at[end] >= '0' && at[end] <= '9') || at[end] == ';'))
                ++end;
            if (end < at.size() && at[end] == 'c') {
                answers.complete = true;
                const std::string_view parameters =
                    at.substr(attributesAnswer.size(), end - attributesAnswer.size());
                // 4 after the class (the first parameter) means sixels.
                const std::size_t classEnd = parameters.find(';');
                answers.sixels = classEnd != std::string_view::npos &&
                                 hasParameter(parameters.substr(classEnd + 1), "4");
                i += end + 1;
                continue;
            }
        }
        answers.rest += input[i];
        ++i;
    }
    if (i < input.size()) answers.rest.append(input.substr(i));
    return answers;
}

}  // namespace linefigs
