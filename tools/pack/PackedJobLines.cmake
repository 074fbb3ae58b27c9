# Writes the shipped job script from its template and the staged folders it names.
#
#   cmake -DTEMPLATE=Install.inf -DSTAGE=build/stage -DOUTPUT=build/stage/Install.inf
#         -P PackedJobLines.cmake
#
# Wildcard COPY lines search the disk only, and the installer carries its files inside its
# package, so every packed file needs a line of its own. A template line
#
#   #FOLDER(molecules|%DOCPATH%/Molecules)->MOLEC
#
# becomes one MAKEDIR line per folder below STAGE/molecules (the folder itself first) and
# one COPY line per file, each with the template line's module suffix. COPY sources are
# package names (folders separated by '\', as the index writes them); destinations are
# host paths. Other lines starting with '#' are notes for the reader and are dropped; all
# other lines are kept as they are. Lines end with CR LF. Folders and files are listed in
# sorted order, so the same stage always gives the same script.
cmake_minimum_required(VERSION 3.25)

foreach(var TEMPLATE STAGE OUTPUT)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "PackedJobLines: ${var} is not set")
    endif()
    get_filename_component(${var} "${${var}}" ABSOLUTE)
endforeach()

# A file or folder name that the job script cannot carry: the argument separator, the
# quote, a line break, or characters that CMake lists do not keep.
function(check_name name)
    if(name MATCHES "[|\"\r\n;]" OR name MATCHES "\\[|\\]")
        message(FATAL_ERROR "PackedJobLines: '${name}' cannot be named in the job script")
    endif()
endfunction()

function(folder_lines folder destination suffix out_var)
    set(root "${STAGE}/${folder}")
    if(NOT IS_DIRECTORY "${root}")
        message(FATAL_ERROR "PackedJobLines: ${root} is not a folder")
    endif()
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
    list(SORT entries)
    set(folders "MAKEDIR(${destination})${suffix}")
    set(copies)
    foreach(entry IN LISTS entries)
        check_name("${entry}")
        if(IS_DIRECTORY "${root}/${entry}")
            list(APPEND folders "MAKEDIR(${destination}/${entry})${suffix}")
        else()
            string(REPLACE "/" "\\" source "${folder}/${entry}")
            list(APPEND copies "COPY(\"${source}\"|\"${destination}/${entry}\")${suffix}")
        endif()
    endforeach()
    set(${out_var} ${folders} ${copies} PARENT_SCOPE)
endfunction()

file(READ "${TEMPLATE}" template)
if(template MATCHES ";")
    message(FATAL_ERROR "PackedJobLines: ${TEMPLATE} may not hold ';'")
endif()
file(STRINGS "${TEMPLATE}" template_lines)
set(script "")
foreach(line IN LISTS template_lines)
    string(REGEX REPLACE "\r$" "" line "${line}")
    if(line MATCHES "^#FOLDER\\(([^|]*)\\|([^)]*)\\)(.*)$")
        folder_lines("${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}" "${CMAKE_MATCH_3}" lines)
        foreach(generated IN LISTS lines)
            string(APPEND script "${generated}\r\n")
        endforeach()
    elseif(NOT line MATCHES "^#")
        string(APPEND script "${line}\r\n")
    endif()
endforeach()

# Rewrite only on change, so the package step sees an unchanged file as unchanged.
# Compared in hexadecimal, as a plain read would drop the carriage returns.
if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" existing HEX)
    string(HEX "${script}" wanted)
    if(existing STREQUAL wanted)
        return()
    endif()
endif()
file(WRITE "${OUTPUT}" "${script}")
