# Shared helpers for the build. Libraries collect their sources by glob so that adding a file never
# means editing a list; CONFIGURE_DEPENDS makes the build notice new files.

# carrom_module(<target> <folder> [DEPS ...] [EXCLUDE <subfolder> ...]): a static library from every .cpp under
# <folder>, less those under the excluded sub-folders (which build libraries of their own).
function(carrom_module target folder)
    cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${folder}/${sub}/")
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        # Subsystems call each other both ways (the match opens the menus' screens, the menus start matches),
        # so their libraries form cycles: the linker is given each one often enough to settle them.
        set_property(TARGET ${target} PROPERTY LINK_INTERFACE_MULTIPLICITY 4)
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# carrom_test(<target> <folder> [LIBS ...] [EXCLUDE <subfolder> ...]): one GoogleTest program from every .cpp
# under <folder>, less the excluded sub-folders.
function(carrom_test target folder)
    cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    foreach(sub ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${sub}/")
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
