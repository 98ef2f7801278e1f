#!/usr/bin/env bash
# Sets one key of an INI file as the programs write them (CR LF line ends), adding the section or the key when
# missing and keeping every other line as it stands. Usage: ini-set.sh FILE SECTION KEY VALUE
set -euo pipefail
file=${1:?usage: ini-set.sh FILE SECTION KEY VALUE} section=${2:?} key=${3:?} value=${4-}
[ -f "$file" ] || : > "$file"
tmp=$(mktemp "$file.XXXXXX")
# Through the environment: awk -v would read backslashes in a value as escapes.
INI_SEC=$section INI_KEY=$key INI_VAL=$value awk '
  BEGIN { sec = ENVIRON["INI_SEC"]; key = ENVIRON["INI_KEY"]; val = ENVIRON["INI_VAL"] }
  function flush() { if (inside && !done) { print key "=" val "\r"; done = 1 } }
  {
    line = $0; sub(/\r$/, "", line)
    if (line ~ /^[ \t]*\[.*\][ \t]*$/) {
      flush()
      name = line; gsub(/^[ \t]*\[|\][ \t]*$/, "", name)
      inside = (toupper(name) == toupper(sec))
      if (inside) seen = 1
    } else if (inside && !done) {
      k = line; sub(/=.*/, "", k); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (index(line, "=") && toupper(k) == toupper(key)) { print k "=" val "\r"; done = 1; next }
    }
    print line "\r"
  }
  END {
    flush()
    if (!seen) { print "[" sec "]\r"; print key "=" val "\r" }
  }' "$file" > "$tmp"
chmod --reference="$file" "$tmp"
mv "$tmp" "$file"
