#!/usr/bin/env bash
# The link check itself: on a small tree with a dead link, a picture left uncommitted and a
# good link, it fails and names exactly the two faults; on a copy of the tree without git's
# records (as a release tarball unpacks), only the dead link.
#   check_links_test.sh CHECKER
set -euo pipefail
checker=$1
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
git init -q "$tree"
mkdir "$tree/docs"
cat >"$tree/README.md" <<'PAGE'
See [the guide](docs/guide.md#keys), [the web](https://example.org/x) and [gone](docs/gone.md).
PAGE
cat >"$tree/docs/guide.md" <<'PAGE'
![kept](kept.png) ![loose](loose.png) [back](../README.md)
PAGE
touch "$tree/docs/kept.png" "$tree/docs/loose.png"
git -C "$tree" add README.md docs/guide.md docs/kept.png
if errors=$(bash "$checker" "$tree" 2>&1); then
    echo "the check passed a tree with a dead link" >&2
    exit 1
fi
expected="README.md: the link to 'docs/gone.md' leads to no file
docs/guide.md: the picture 'loose.png' is not committed"
if [[ $errors != "$expected" ]]; then
    printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$errors" >&2
    exit 1
fi

# The same files with no .git: a picture on disk is all a tarball can show, the dead link
# is still dead.
unpacked=$(mktemp -d)
trap 'rm -rf "$tree" "$unpacked"' EXIT
cp -R "$tree/README.md" "$tree/docs" "$unpacked/"
if errors=$(bash "$checker" "$unpacked" 2>&1); then
    echo "the check passed an unpacked tree with a dead link" >&2
    exit 1
fi
expected="README.md: the link to 'docs/gone.md' leads to no file"
if [[ $errors != "$expected" ]]; then
    printf 'without git, expected:\n%s\ngot:\n%s\n' "$expected" "$errors" >&2
    exit 1
fi
echo 'See [the guide](docs/guide.md#keys).' >"$unpacked/README.md"
if ! errors=$(bash "$checker" "$unpacked" 2>&1); then
    printf 'an unpacked tree without dead links failed:\n%s\n' "$errors" >&2
    exit 1
fi
