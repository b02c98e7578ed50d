# Read by CPack before it makes the packages. The project has no mail address of its own to give,
# so the packages name as their maintainer whoever makes them, as Debian's own tools do: by
# DEBFULLNAME and DEBEMAIL.
if("$ENV{DEBFULLNAME}" STREQUAL "" OR "$ENV{DEBEMAIL}" STREQUAL "")
    message(FATAL_ERROR "The packages name their maintainer: set DEBFULLNAME to your name and "
                        "DEBEMAIL to your mail address")
endif()
set(CPACK_PACKAGE_CONTACT "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
