# Fails on any dependency that goes up the layers of the program: an `#include "..."` of a
# source, or a `target_link_libraries` of a folder's CMakeLists.txt, that names a folder its
# own folder may not use; and, for the pure screen folders, the views and the writers, a
# header that reaches the screen services, a host or the run through other headers or
# libraries. Each finding names the file, the line and the include or library.
#
#   cmake -DSOURCE_DIR=<tree> -P check_layers.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT IS_DIRECTORY "${SOURCE_DIR}")
    message(FATAL_ERROR "check_layers: give the tree to check as -DSOURCE_DIR=<dir>")
endif()

# The layers, top to bottom, and what each may use besides its own folder. A folder never
# uses one above it; some may not use every folder below either: the writers draw only
# from the surface, the text cells and the raster; the views and the scheme see no host;
# the pure screen folders use one another in one direction only.
set(layers
    testing app tools export run views scheme winding
    screen/host screen/services screen/present screen/raster screen/entry screen/text
    screen/surface)
set(uses_app run views scheme winding screen/host screen/services screen/present screen/raster
             screen/entry screen/text screen/surface)
set(uses_tools export run views scheme winding screen/host screen/services screen/present screen/raster
               screen/entry screen/text screen/surface)
# The writers may draw the views' picture description through cairo: the views are pure.
set(uses_export views winding screen/raster screen/text screen/surface)
set(uses_run views scheme winding screen/host screen/services screen/present screen/raster screen/entry
             screen/text screen/surface)
set(uses_views scheme winding screen/present screen/raster screen/entry screen/text screen/surface)
set(uses_scheme winding screen/services screen/present screen/raster screen/entry screen/text
                screen/surface)
# The tests' support reads pictures back and saves the screen through the writers; nothing of
# the programs uses it.
set(uses_testing export winding screen/present screen/raster screen/entry screen/text screen/surface)
set(uses_screen/host screen/services screen/present screen/raster screen/entry screen/text
                     screen/surface)
set(uses_screen/services screen/present screen/raster screen/entry screen/text screen/surface)
set(uses_screen/present screen/text screen/surface)
set(uses_screen/raster screen/surface)
set(uses_screen/entry screen/text screen/surface)
set(uses_screen/text screen/surface)
set(uses_screen/surface "")
# The winding as data stands on nothing: whole numbers in, conductors, coils and paths out.
set(uses_winding "")

# What a folder must not reach even through the headers or libraries of a folder it may use:
# the views may read the scheme's record, not the screen services behind the stages.
set(above_pure screen/services screen/host scheme views run export tools app testing)
set(never_screen/surface ${above_pure})
set(never_screen/text ${above_pure})
set(never_screen/entry ${above_pure})
set(never_screen/raster ${above_pure})
set(never_screen/present ${above_pure})
set(never_winding ${above_pure} screen/surface screen/text screen/entry screen/raster screen/present)
set(never_views screen/services screen/host run export tools app)
# Through the views the writers see the scheme's record; the stages stay out of reach, as
# they stand on the screen services.
set(never_export screen/services screen/host run tools app)

set(findings "")
function(add_finding)
    string(CONCAT text ${ARGV})
    set(findings ${findings} "${text}" PARENT_SCOPE)
endfunction()

# The layer of a path relative to the tree, or "" when it lies in none.
function(layer_of path out)
    set(found "")
    foreach(layer IN LISTS layers)
        string(FIND "${path}" "${layer}/" at)
        if(at EQUAL 0)
            set(found ${layer})
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(describe_uses layer out)
    if(uses_${layer})
        list(JOIN uses_${layer} ", " text)
    else()
        set(text "nothing but itself")
    endif()
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The number of line feeds in text.
function(count_lines text out)
    string(REGEX MATCHALL "\n" feeds "${text}")
    list(LENGTH feeds count)
    set(${out} ${count} PARENT_SCOPE)
endfunction()

# --- Includes -----------------------------------------------------------------------------

set(sources "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/*.h"
         "${SOURCE_DIR}/${layer}/*.hpp" "${SOURCE_DIR}/${layer}/*.cpp")
    list(APPEND sources ${found})
endforeach()
# Sources straight under screen/ belong to no layer.
file(GLOB loose RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/screen/*.h" "${SOURCE_DIR}/screen/*.cpp")
list(APPEND sources ${loose})
list(REMOVE_DUPLICATES sources)
list(SORT sources)

# includes_of_<file>: "line|included path" for each `#include "..."` of the file.
foreach(source IN LISTS sources)
    file(READ "${SOURCE_DIR}/${source}" rest)
    set(line 1)
    set(entries "")
    while(TRUE)
        string(REGEX MATCH "(^|\n)[ \t]*#[ \t]*include[ \t]*\"([^\"\n]+)\"" match "${rest}")
        if(NOT match)
            break()
        endif()
        set(included "${CMAKE_MATCH_2}")
        string(FIND "${rest}" "${match}" at)
        string(SUBSTRING "${rest}" 0 ${at} before)
        count_lines("${before}${match}" feeds)
        math(EXPR line "${line} + ${feeds}")
        list(APPEND entries "${line}|${included}")
        string(LENGTH "${match}" length)
        math(EXPR after "${at} + ${length}")
        string(SUBSTRING "${rest}" ${after} -1 rest)
    endwhile()
    set(includes_of_${source} "${entries}")
endforeach()

# The first file of a forbidden folder that `start` reaches through its includes, as the
# chain "start -> ... -> file"; "" when it reaches none.
function(forbidden_include_reached start forbidden out)
    set(queue "${start}")
    set(seen_${start} TRUE)
    set(chain_${start} "${start}")
    while(queue)
        list(POP_FRONT queue file)
        layer_of("${file}" layer)
        if(layer IN_LIST forbidden)
            set(${out} "${chain_${file}}" PARENT_SCOPE)
            return()
        endif()
        foreach(entry IN LISTS includes_of_${file})
            string(REGEX REPLACE "^[0-9]+\\|" "" next "${entry}")
            if(NOT seen_${next})
                set(seen_${next} TRUE)
                set(chain_${next} "${chain_${file}} -> ${next}")
                list(APPEND queue "${next}")
            endif()
        endforeach()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

foreach(source IN LISTS sources)
    layer_of("${source}" layer)
    if(NOT layer)
        add_finding("${source}: lies in no folder of the layer table")
        continue()
    endif()
    describe_uses(${layer} allowed)
    foreach(entry IN LISTS includes_of_${source})
        string(REGEX MATCH "^([0-9]+)\\|(.*)$" unused "${entry}")
        set(line ${CMAKE_MATCH_1})
        set(included "${CMAKE_MATCH_2}")
        layer_of("${included}" target)
        set(where "${source}:${line}: #include \"${included}\"")
        if(NOT target)
            add_finding("${where}: names no folder of the layer table")
        elseif(NOT target STREQUAL layer AND NOT target IN_LIST uses_${layer})
            add_finding("${where}: ${layer} may not use ${target} (it may use ${allowed})")
        elseif(never_${layer})
            forbidden_include_reached("${included}" "${never_${layer}}" chain)
            if(chain)
                string(REGEX REPLACE "^.* -> " "" reached "${chain}")
                layer_of("${reached}" reached_layer)
                add_finding("${where}: reaches ${reached} (${chain}): ${layer} must not "
                            "depend on ${reached_layer}")
            endif()
        endif()
    endforeach()
endforeach()

# --- Libraries ----------------------------------------------------------------------------

set(cmake_files "")
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${layer}/CMakeLists.txt")
    list(APPEND cmake_files ${found})
endforeach()
list(REMOVE_DUPLICATES cmake_files)
list(SORT cmake_files)

# The folder of each target a folder's CMakeLists.txt defines (layer_of_target_<name>), and
# each target_link_libraries as "file|line|target|linked targets...".
set(link_calls "")
foreach(cmake_file IN LISTS cmake_files)
    layer_of("${cmake_file}" layer)
    file(READ "${SOURCE_DIR}/${cmake_file}" content)
    # Comments go, their line feeds stay, so lines keep their numbers.
    string(REGEX REPLACE "#[^\n]*" "" content "${content}")
    string(REGEX MATCHALL "add_(library|executable)\\([ \t\n]*[A-Za-z0-9_.-]+" defined
           "${content}")
    foreach(definition IN LISTS defined)
        string(REGEX REPLACE "^add_(library|executable)\\([ \t\n]*" "" name "${definition}")
        set(layer_of_target_${name} ${layer})
    endforeach()
    string(REGEX MATCHALL "target_link_libraries\\([^)]*\\)" calls "${content}")
    foreach(call IN LISTS calls)
        string(FIND "${content}" "${call}" at)
        string(SUBSTRING "${content}" 0 ${at} before)
        count_lines("${before}" feeds)
        math(EXPR line "${feeds} + 1")
        string(REGEX REPLACE "^target_link_libraries\\(|\\)$" "" arguments "${call}")
        string(REGEX MATCHALL "[^ \t\n]+" words "${arguments}")
        list(JOIN words "|" joined)
        list(APPEND link_calls "${cmake_file}|${line}|${joined}")
    endforeach()
endforeach()

foreach(call IN LISTS link_calls)
    string(REPLACE "|" ";" words "${call}")
    list(POP_FRONT words cmake_file line target)
    foreach(linked IN LISTS words)
        if(layer_of_target_${linked})
            list(APPEND links_of_${target} ${linked})
        endif()
    endforeach()
endforeach()

# The first target of a forbidden folder that `start` links, directly or through others, as
# the chain "start -> ... -> target"; "" when it links none.
function(forbidden_link_reached start forbidden out)
    set(queue "${start}")
    set(seen_${start} TRUE)
    set(chain_${start} "${start}")
    while(queue)
        list(POP_FRONT queue target)
        if(layer_of_target_${target} IN_LIST forbidden)
            set(${out} "${chain_${target}}" PARENT_SCOPE)
            return()
        endif()
        foreach(next IN LISTS links_of_${target})
            if(NOT seen_${next})
                set(seen_${next} TRUE)
                set(chain_${next} "${chain_${target}} -> ${next}")
                list(APPEND queue "${next}")
            endif()
        endforeach()
    endwhile()
    set(${out} "" PARENT_SCOPE)
endfunction()

foreach(call IN LISTS link_calls)
    string(REPLACE "|" ";" words "${call}")
    list(POP_FRONT words cmake_file line target)
    set(layer "${layer_of_target_${target}}")
    if(NOT layer)
        layer_of("${cmake_file}" layer)
    endif()
    describe_uses(${layer} allowed)
    foreach(linked IN LISTS words)
        set(target_layer "${layer_of_target_${linked}}")
        if(NOT target_layer)
            continue()  # a keyword, or a library from outside the layers
        endif()
        set(where "${cmake_file}:${line}: ${target} links ${linked}")
        if(NOT target_layer STREQUAL layer AND NOT target_layer IN_LIST uses_${layer})
            add_finding("${where}: ${layer} may not use ${target_layer} (it may use ${allowed})")
        elseif(never_${layer})
            forbidden_link_reached("${linked}" "${never_${layer}}" chain)
            if(chain)
                string(REGEX REPLACE "^.* -> " "" reached "${chain}")
                add_finding("${where}, which brings ${reached} (${chain}): ${layer} must not "
                            "depend on ${layer_of_target_${reached}}")
            endif()
        endif()
    endforeach()
endforeach()

list(LENGTH sources source_count)
list(LENGTH link_calls link_count)
if(findings)
    foreach(finding IN LISTS findings)
        message(NOTICE "${finding}")
    endforeach()
    list(LENGTH findings count)
    message(FATAL_ERROR "${count} dependencies go up the layers (of ${source_count} sources and "
                        "${link_count} target_link_libraries checked)")
endif()
message(STATUS "No dependency goes up the layers: ${source_count} sources and ${link_count} "
               "target_link_libraries checked")
