# Run at every build: writes the revision of the source (its git commit, or "local" where the source is
# not a git checkout) into a header, rewriting it only when it changed so that nothing rebuilds for
# nothing. With it go the project's version numbers, its third one as the build index.
# -DSOURCE_DIR=<source root> -DOUTPUT=<header> -DMAJOR=<n> -DMINOR=<n> -DBUILD=<n>
execute_process(COMMAND git rev-parse --short=12 HEAD
    WORKING_DIRECTORY ${SOURCE_DIR}
    OUTPUT_VARIABLE revision OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE failed ERROR_QUIET)
if(failed OR revision STREQUAL "")
    set(revision "local")
endif()
string(CONCAT text "#pragma once\n// Written by the build: the version and the revision this game was built from.\n"
         "#define CARROM_VERSION_MAJOR ${MAJOR}\n#define CARROM_VERSION_MINOR ${MINOR}\n"
         "#define CARROM_VERSION_BUILD ${BUILD}\n#define CARROM_BUILD_REVISION \"${revision}\"\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT old STREQUAL text)
    file(WRITE ${OUTPUT} "${text}")
endif()
