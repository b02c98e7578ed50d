# Run by CPack on the staged files before it packs them: Debian's policy keeps the programs of
# a game in /usr/games, where a plain install puts them in bin/.
set(staged ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/game${CPACK_PACKAGING_INSTALL_PREFIX})
file(GLOB programs ${staged}/bin/*)
foreach(program IN LISTS programs)
    get_filename_component(name ${program} NAME)
    file(MAKE_DIRECTORY ${staged}/games)
    file(RENAME ${program} ${staged}/games/${name})
endforeach()
if(programs)
    file(REMOVE_RECURSE ${staged}/bin)
endif()
