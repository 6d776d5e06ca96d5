#!/bin/sh
# check-foreign-assembly.sh RSRC_S RES: the generated source of the .rsrc
# section assembles for Debian architectures other than this one, each with
# its own syntax for symbol and section types (on arm '@' starts a comment),
# into a loaded .rsrc section that holds RES between two global object
# symbols, and a stack note that asks for no executable stack.
set -eu
source=$1
res=$2
. "$(dirname "$0")/check-support.sh"
size=$(stat -c %s "$res")

for target in arm-linux-gnueabihf s390x-linux-gnu; do
    obj=$tmp/$target.o
    "$target-as" -o "$obj" "$source" >"$tmp/as.log" 2>&1 || {
        cat "$tmp/as.log" >&2
        fail "$target-as rejects $source"
    }
    [ ! -s "$tmp/as.log" ] || fail "$target-as warns about $source: $(cat "$tmp/as.log")"
    # name, type, address, offset, size, entry size, [flags,] link, info, alignment
    readelf -SW "$obj" | sed -n 's/^ *\[ *\([0-9]*\)\] /\1 /p' >"$tmp/sections"
    section=$(awk '$2 == ".rsrc" && $3 == "PROGBITS" && NF == 11 && $8 ~ /A/ { print $1 }' "$tmp/sections")
    [ -n "$section" ] || fail "$target: no loaded .rsrc section"
    awk '$2 == ".note.GNU-stack" && $3 == "PROGBITS" && NF == 10 && $6 ~ /^0+$/ { found = 1 } END { exit !found }' \
        "$tmp/sections" || fail "$target: the stack note is not an empty PROGBITS section without flags"
    readelf -sW "$obj" >"$tmp/symbols"
    for name in platform_module_rsrc_begin platform_module_rsrc_end; do
        awk -v name="$name" -v section="$section" \
            '$8 == name && $4 == "OBJECT" && $5 == "GLOBAL" && $7 == section { found = 1 } END { exit !found }' \
            "$tmp/symbols" || fail "$target: $name is not a global object in .rsrc"
    done
    begin=$(awk '$8 == "platform_module_rsrc_begin" { print $2 }' "$tmp/symbols")
    end=$(awk '$8 == "platform_module_rsrc_end" { print $2 }' "$tmp/symbols")
    [ $((0x$end - 0x$begin)) -eq "$size" ] ||
        fail "$target: the symbols hold $((0x$end - 0x$begin)) bytes, not the $size of $res"
done
echo "$source assembles for arm and s390x"
