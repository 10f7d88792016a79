#!/usr/bin/env bash
# Runs a command with a folder it cannot write into, holding one board file from before:
#
#   with-read-only-folder.sh FOLDER -- COMMAND [ARGUMENTS...]
#
# The command finds the folder in KIRAVO_READ_ONLY_FOLDER. Permissions do not stop root, so as
# root the folder becomes a read-only bind mount in a mount namespace of the command's own.
set -euo pipefail
[[ $# -ge 3 && $2 == -- ]] || { echo "usage: $0 FOLDER -- COMMAND..." >&2; exit 2; }
folder=$1
shift 2

chmod -R u+w "$folder" 2>/dev/null || true
rm -rf "$folder"
mkdir -p "$folder"
printf 'kiravo-board 1\nkey = D\n' >"$folder/alt.kiravo"
export KIRAVO_READ_ONLY_FOLDER=$folder

if [[ $(id -u) -ne 0 ]]; then
  chmod a-w "$folder"
  status=0
  "$@" || status=$?
  chmod u+w "$folder"
  exit $status
fi
if ! unshare --mount true 2>/dev/null; then
  echo "no mount namespace for a read-only folder: skipped" >&2
  exit 77
fi
# shellcheck disable=SC2016
exec unshare --mount --propagation private sh -c \
  'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"' "$folder" "$@"
