#!/usr/bin/env bash
# Fails when a file of a library includes a header of a library it does not
# build on: every line of the layers file names a library's folder first, then
# the folders below it (all relative to src/).
set -euo pipefail
shopt -s nullglob
layers=$1
src=$2
declare -A known
while read -r folder _; do
  known[$folder]=1
done <"$layers"
status=0
while read -r folder below; do
  declare -A allowed=([$folder]=1)
  for dir in $below; do
    allowed[$dir]=1
  done
  # One grep a folder, not a process a file: "path:#include "header""
  files=("$src/$folder"/*.h "$src/$folder"/*.cpp)
  while IFS= read -r match; do
    file=${match%%:*}
    header=${match#*\"}
    header=${header%%\"*}
    dir=${header%/*}
    [ "$dir" != "$header" ] || continue
    if [ -n "${known[$dir]:-}" ] && [ -z "${allowed[$dir]:-}" ]; then
      echo "${file#"$src"/} includes $header, but $folder does not build on $dir"
      status=1
    fi
  done < <([ ${#files[@]} -eq 0 ] ||
           grep -H '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${files[@]}" || true)
  unset allowed
done <"$layers"
exit $status
