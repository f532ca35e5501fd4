#!/bin/sh
# Extracts the program's texts with lupdate and checks that texts of each
# layer arrived: a warning of the send controller, a window caption, an
# engine failure. usage: check_translations.sh LUPDATE SRC
set -eu
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$1" -silent -locations none "$2" -ts "$out/vardelo_en.ts"
for text in "There is no message text to send." "Test &amp;Connection" "The sign-in was refused (%1)."; do
  if ! grep -qF "<source>$text</source>" "$out/vardelo_en.ts"; then
    echo "not extracted: $text"
    exit 1
  fi
done
count=$(grep -c '<source>' "$out/vardelo_en.ts")
echo "extracted $count texts"
