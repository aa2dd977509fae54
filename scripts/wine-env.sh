# Sourced by the Wine scripts: one prefix per build folder, quiet, no Mono or
# Gecko installers, Chinese locale for the Wine processes only.
: "${QUILL_BUILD:?QUILL_BUILD must name the build folder}"
export WINEPREFIX="$QUILL_BUILD/wineprefix"
export WINEARCH=win32
export WINEDEBUG=-all
# No browser ever starts from a test: the system handler for addresses is off.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d;winebrowser.exe=d"
QUILL_LOCALES="$QUILL_BUILD/locales"
