#!/usr/bin/env bash
# Every relative link of the README and the pages of docs/ leads to a file of the repository,
# and every picture they show is committed: a page moved or renamed leaves no dead link. In a
# source tree that is no git checkout of its own (a release tarball) the files on disk are
# all there is, so there a picture only has to be present.
#   check_links.sh SOURCE_DIR
set -euo pipefail
cd "$1"
status=0
checkout=false
if top=$(git rev-parse --show-toplevel 2>/dev/null) && [[ $(realpath "$top") == $(pwd -P) ]]; then
    checkout=true
fi
for page in README.md docs/*.md; do
    [[ -f $page ]] || continue
    dir=$(dirname "$page")
    # [text](target) and ![alt](target); a target ends at the first space or ")".
    while IFS= read -r link; do
        target=${link#*](}
        target=${target%)}
        target=${target%% *}
        case $target in
            http://* | https://* | mailto:* | '#'*) continue ;;
        esac
        path=${target%%#*}
        [[ -n $path ]] || continue
        resolved=$(realpath -m --relative-to=. "$dir/$path")
        if [[ ! -e $resolved ]]; then
            echo "$page: the link to '$target' leads to no file" >&2
            status=1
        elif [[ $link == '!'* ]] && $checkout && ! git ls-files --error-unmatch -- "$resolved" >/dev/null 2>&1; then
            echo "$page: the picture '$target' is not committed" >&2
            status=1
        fi
    done < <(grep -oE '!?\[[^]]*\]\([^)]+\)' "$page" || true)
done
exit $status
