# shellcheck shell=bash
# Sourced by the scripts that build (scripts/test, scripts/test-sanitized, scripts/fuzz), from the
# checkout's root. ccache then serves any checkout of the same sources: paths below the checkout
# are hashed relative to it, the build folder's own path is left out of the hash, and the cache
# lives in the user's cache folder, which every checkout of that user shares. So CI's fresh clone
# in another folder finds what the developer's scripts/test compiled a moment before.
export CCACHE_BASEDIR="$PWD"
export CCACHE_NOHASHDIR=1
# A cache folder the user chose stays theirs; XDG_CACHE_HOME counts only as an absolute path.
if [[ -z "${CCACHE_DIR:-}" ]]; then
    cache_home="$HOME/.cache"
    [[ "${XDG_CACHE_HOME:-}" == /* ]] && cache_home=$XDG_CACHE_HOME
    export CCACHE_DIR="$cache_home/ccache"
fi
