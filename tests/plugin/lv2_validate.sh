#!/bin/sh
# The installed LV2 bundle checked by lv2_validate: install the plugin alone into a stage folder,
# then lv2_validate over its .ttl files against the installed LV2 vocabularies. Every error fails
# the test.
#
# lv2_validate prints "Skipping file .../core.lv2/lv2core.doap.ttl" on every run: its own list of
# LV2's files names one that the Debian package does not ship. It concerns LV2 as installed, not
# the bundle, and is no error.
set -eu
build=$1
stage=$2
rm -rf "$stage"
cmake -E env --unset=DESTDIR cmake --install "$build" --prefix "$stage" --component plugin
bundle=$stage/lib/lv2/kiravo-akkorde.lv2
test -f "$bundle/manifest.ttl"
test -f "$bundle/kiravo-akkorde.ttl"
test -f "$stage/lib/clap/kiravo-akkorde.clap"
output=$(lv2_validate "$bundle"/*.ttl 2>&1) || { printf '%s\n' "$output"; exit 1; }
printf '%s\n' "$output"
if printf '%s\n' "$output" | grep -E '^(error|warning)'; then exit 1; fi
printf '%s\n' "$output" | grep -q 'Found 0 errors'
