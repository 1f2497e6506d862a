# LeakSanitizer (on in the sanitizer build) is told which blocks the system
# libraries SDL loads keep until the process ends (leak_suppressions.supp,
# each entry explained there); any other block still held at the end fails
# the run. Sourced after fixtures_begin: the list is copied into $work, where
# a run as nobody can read it too.
cp "$(dirname "${BASH_SOURCE[0]}")/leak_suppressions.supp" "$work/leak_suppressions.supp"
chmod 644 "$work/leak_suppressions.supp"
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/leak_suppressions.supp:print_suppressions=0
