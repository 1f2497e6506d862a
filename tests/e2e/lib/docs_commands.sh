# The commands the docs show a reader, for the tests that run them. Sourced.
#
#   docs_commands SRC   prints one line per command: the file it is in, a tab,
#                       the command as a reader would type it (a line ending
#                       in a backslash joined to the next, a trailing comment
#                       dropped). The commands are the lines of README.md's and
#                       docs/*.md's ```sh blocks and the bold lines of the man
#                       pages' EXAMPLES.

docs_commands() {
  local src=$1 file
  for file in "$src/README.md" "$src"/docs/*.md; do
    awk -v name="${file#"$src"/}" '
      /^```/ { inSh = !inSh && $0 ~ /^```sh *$/; next }
      !inSh { next }
      { line = held $0; held = "" }
      line ~ /\\$/ { sub(/\\$/, "", line); held = line; next }
      {
        sub(/[ \t]+#.*$/, "", line)
        gsub(/^[ \t]+|[ \t]+$/, "", line)
        gsub(/[ \t]+/, " ", line)
        if (line != "" && line !~ /^#/) print name "\t" line
      }' "$file"
  done
  for file in "$src"/docs/man/*.1; do
    awk -v name="${file#"$src"/}" '
      /^\.SH / { inExamples = ($0 ~ /^\.SH EXAMPLES/); next }
      !inExamples || !/^\.B / { next }
      {
        line = substr($0, 4)
        gsub(/\\-/, "-", line); gsub(/\\ /, " ", line); gsub(/\\e/, "\\", line)
        line = held line; held = ""
        if (line ~ /\\$/) { sub(/\\$/, "", line); held = line; next }
        gsub(/^[ \t]+|[ \t]+$/, "", line)
        gsub(/[ \t]+/, " ", line)
        print name "\t" line
      }' "$file"
  done
}
