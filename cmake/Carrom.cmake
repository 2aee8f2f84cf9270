# Shared helpers for the build. Libraries collect their sources by glob so that adding a file never
# means editing a list; CONFIGURE_DEPENDS makes the build notice new files.
#
# A file belongs to exactly one library. Libraries are declared lowest floor first, and a folder's glob
# skips the files that a library declared before it has already taken: that is how a small shared piece
# of a subsystem (its interfaces, its saved data) sits on a floor below the rest of its folder.

# carrom_library(<target> [FOLDERS <folder> ...] [FILES <file> ...] [EXCLUDE <path> ...] [DEPS <target> ...])
# A static library (an interface library when it has no .cpp) of every .h and .cpp under the FOLDERS and
# of the FILES, all relative to the source root; a FILES entry without an extension takes the .h and the
# .cpp of that name. EXCLUDE drops files or sub-folders. DEPS are the libraries directly below it.
function(carrom_library target)
    cmake_parse_arguments(ARG "" "" "FOLDERS;FILES;EXCLUDE;DEPS" ${ARGN})
    set(files "")
    foreach(folder ${ARG_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
             ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
        list(APPEND files ${found})
    endforeach()
    foreach(entry ${ARG_FILES})
        if(entry MATCHES "\\.(h|cpp)$")
            list(APPEND files ${entry})
        else()
            foreach(ext h cpp)
                if(EXISTS ${CMAKE_SOURCE_DIR}/${entry}.${ext})
                    list(APPEND files ${entry}.${ext})
                endif()
            endforeach()
        endif()
    endforeach()
    foreach(path ${ARG_EXCLUDE})
        list(FILTER files EXCLUDE REGEX "^${path}(/|$)")
    endforeach()
    get_property(claimed GLOBAL PROPERTY CARROM_CLAIMED_FILES)
    if(claimed)
        list(REMOVE_ITEM files ${claimed})
    endif()
    list(REMOVE_DUPLICATES files)
    list(SORT files)
    foreach(f ${files})
        if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${f})
            message(FATAL_ERROR "${target}: ${f} does not exist")
        endif()
    endforeach()
    set_property(GLOBAL APPEND PROPERTY CARROM_CLAIMED_FILES ${files})
    foreach(f ${files})
        set_property(GLOBAL APPEND PROPERTY CARROM_LIBRARY_MANIFEST "${target}\t${f}\n")
    endforeach()

    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/)
    if(sources)
        add_library(${target} STATIC ${files})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# Writes which library holds each file, for scripts/check-floors (compile_commands.json names only the
# compiled sources, not the headers).
function(carrom_write_library_manifest)
    get_property(manifest GLOBAL PROPERTY CARROM_LIBRARY_MANIFEST)
    string(REPLACE ";" "" manifest "${manifest}")
    file(WRITE ${CMAKE_BINARY_DIR}/carrom_libraries.tsv "${manifest}")
endfunction()

# carrom_test(<target> <folder> [LIBS ...] [EXCLUDE <subfolder or file> ...] [FILES <file> ...]): one GoogleTest
# program from every .cpp under <folder> (relative to tests/), less the excluded ones; or, with FILES, from
# those files alone.
function(carrom_test target folder)
    cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE;FILES" ${ARGN})
    if(ARG_FILES)
        set(sources ${ARG_FILES})
        list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/)
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    endif()
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${sub}(/|$)")
    endforeach()
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} carrom_test_support GTest::gtest_main GTest::gmock)
    target_compile_definitions(${target} PRIVATE CARROM_BINARY_DIR="${CMAKE_BINARY_DIR}"
                                                 CARROM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()
