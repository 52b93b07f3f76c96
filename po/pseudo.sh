#!/bin/sh
# SPDX-License-Identifier: Apache-2.0
# Makes the pseudo-language's catalogue source from the template: po/pseudo.sh POT OUT.po
set -eu
here=$(cd "$(dirname "$0")" && pwd)
msgen "$1" |
  msgfilter --keep-header -o - python3 "$here/pseudo.py" |
  sed -e 's/^"Language: \\n"$/"Language: qps\\n"/' \
      -e 's/nplurals=INTEGER; plural=EXPRESSION;/nplurals=2; plural=(n != 1);/' >"$2.new"
mv "$2.new" "$2"
