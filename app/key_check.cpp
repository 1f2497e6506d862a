/*
 * Polls the keyboard and turns the key into a decision for the running phase. An empty optional
 * means the platform stopped the run, which is different from a poll that brought no key of
 * interest.
 */
#include "app/key_check.h"

#include "app/figure_program.h"

namespace linefigs {

std::optional<KeyString> pollKey(FigureProgram& program, PollPurpose purpose) {
    if (!program.platform.beforePoll(purpose)) return std::nullopt;
    return program.keyboard.poll();
}

KeyCheck keyCheck(FigureProgram& program, PollPurpose purpose) {
    const std::optional<KeyString> key = pollKey(program, purpose);
    if (!key) return KeyCheck::Stop;
    // The freeze happens inside this check, so the phase resumes at its next step, and a stop
    // during the freeze still ends the run.
    if (*key == program.space) return freeze(program) ? KeyCheck::CarryOn : KeyCheck::Stop;
    if (*key == program.esc) return KeyCheck::Escape;
    return KeyCheck::CarryOn;
}

bool freeze(FigureProgram& program) {
    for (;;) {
        const std::optional<KeyString> key = pollKey(program, PollPurpose::Waiting);
        if (!key) return false;
        if (*key == program.space) return true;
    }
}

}  // namespace linefigs
