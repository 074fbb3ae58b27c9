# The job lines written for staged folders: a MAKEDIR per folder (the folder first), a COPY
# per file with its package name, the module suffix on each, notes dropped, other lines
# kept; a name that a job line cannot carry stops the build.
#
#   cmake -DGENERATOR=tools/pack/PackedJobLines.cmake -DWORK=DIR -P PackedJobLinesTest.cmake
cmake_minimum_required(VERSION 3.25)
set(stage ${WORK}/stage)
file(REMOVE_RECURSE ${WORK})
file(WRITE "${stage}/lib/b.chem" "b")
file(WRITE "${stage}/lib/a cat/Glucose (open).chem" "g")
file(WRITE "${stage}/lib/a cat/deep/x.chem" "x")
file(MAKE_DIRECTORY "${stage}/lib/empty")
file(WRITE ${WORK}/template.inf
    "MAKEDIR(%DSTROOT%)->P\r\n# a note\r\n#FOLDER(lib|%DOCPATH%/Lib)->M,N\r\nSetKey(MACHINE|K|V|STR|x)\r\n")

function(run_generator result_var)
    execute_process(COMMAND ${CMAKE_COMMAND} -DTEMPLATE=${WORK}/template.inf -DSTAGE=${stage}
                            -DOUTPUT=${WORK}/Install.inf -P ${GENERATOR}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    set(${result_var} ${result} PARENT_SCOPE)
endfunction()

run_generator(result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the generator failed on good names")
endif()
file(READ ${WORK}/Install.inf written HEX)
string(CONCAT expected
    "MAKEDIR(%DSTROOT%)->P\r\n"
    "MAKEDIR(%DOCPATH%/Lib)->M,N\r\n"
    "MAKEDIR(%DOCPATH%/Lib/a cat)->M,N\r\n"
    "MAKEDIR(%DOCPATH%/Lib/a cat/deep)->M,N\r\n"
    "MAKEDIR(%DOCPATH%/Lib/empty)->M,N\r\n"
    "COPY(\"lib\\a cat\\Glucose (open).chem\"|\"%DOCPATH%/Lib/a cat/Glucose (open).chem\")->M,N\r\n"
    "COPY(\"lib\\a cat\\deep\\x.chem\"|\"%DOCPATH%/Lib/a cat/deep/x.chem\")->M,N\r\n"
    "COPY(\"lib\\b.chem\"|\"%DOCPATH%/Lib/b.chem\")->M,N\r\n"
    "SetKey(MACHINE|K|V|STR|x)\r\n")
string(HEX "${expected}" expected_hex)
if(NOT written STREQUAL expected_hex)
    file(WRITE ${WORK}/expected.inf "${expected}")
    message(FATAL_ERROR "unexpected job script ${WORK}/Install.inf, expected ${WORK}/expected.inf")
endif()

foreach(bad "a|b.chem" "q\"uote.chem")
    file(WRITE "${stage}/lib/${bad}" "bad")
    run_generator(result)
    if(result EQUAL 0)
        message(FATAL_ERROR "the generator took the name ${bad}")
    endif()
    file(REMOVE "${stage}/lib/${bad}")
endforeach()
file(REMOVE_RECURSE ${WORK})
