#!/usr/bin/env bash
# docs/analysis.md holds the glossary of the analysis word for word: each row
# the program prints (glossary_markdown.cpp) is a line of the page, so the
# documentation cannot drift from what Help and the table say.
set -euo pipefail
tool=${1:?usage: glossary_in_docs.sh path/to/morvena_glossary_markdown path/to/analysis.md}
page=${2:?usage: glossary_in_docs.sh path/to/morvena_glossary_markdown path/to/analysis.md}
rows=$("$tool")
missing=0
while IFS= read -r row; do
  if ! grep -qxF -- "$row" "$page"; then
    echo "FAIL: $page lacks the glossary's row: $row" >&2
    missing=$((missing + 1))
  fi
done <<<"$rows"
((missing == 0)) && echo "every one of the $(wc -l <<<"$rows") glossary rows is in $page"
