# The files of the game's install component, one a line, relative to the install prefix.
#
#   game_files APP_ID PROGRAM_FOLDER
#
# PROGRAM_FOLDER is where the program goes: bin for cmake --install, games in the Debian package,
# which alone carries a change log, signed by whoever made it.
game_files() {
    local id=$1 programs=$2 size
    echo "$programs/snake"
    echo "share/applications/$id.desktop"
    if [ "$programs" = games ]; then
        echo "share/doc/snake/changelog.gz"
    fi
    echo "share/doc/snake/copyright"
    for size in 16 24 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "share/icons/hicolor/scalable/apps/$id.svg"
    echo "share/man/man6/snake.6.gz"
    echo "share/metainfo/$id.metainfo.xml"
}
