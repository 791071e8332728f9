# Writes the source of a program that holds several tests of one folder
# (tests/CMakeLists.txt), run as a script:
#
#     cmake -DSAIDA=<file> -DMEMBROS=<a.cpp|b.cpp> -DNOMES=<folder_tst_a|folder_tst_b> -P VekProgramaTestes.cmake
#
# Each test's file is compiled inside a namespace named after its own program,
# so that its file-level names, and the main() QTEST_MAIN gives it, are its
# own. Every header the tests include comes first, outside those namespaces:
# a test's own includes then add nothing (every header is included once).
# What moc makes of a test (tst_<name>.moc) stays inside its namespace. The
# program's main() runs the test it is called as (tests/support/ProgramaTestes.h).
# The file is written only when its text changes.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" membros "${MEMBROS}")
string(REPLACE "|" ";" nomes "${NOMES}")

set(cabecalhos)
foreach(membro IN LISTS membros)
  get_filename_component(pasta ${membro} DIRECTORY)
  file(STRINGS ${membro} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(linha IN LISTS linhas)
    if(linha MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(h ${CMAKE_MATCH_1})
      if(h MATCHES "\\.moc$")
        continue()
      endif()
      # A header beside the test is found from here by its full path.
      if(EXISTS ${pasta}/${h})
        set(linha "#include \"${pasta}/${h}\"")
      else()
        set(linha "#include \"${h}\"")
      endif()
    elseif(linha MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]+)>")
      set(linha "#include <${CMAKE_MATCH_1}>")
    endif()
    if(NOT linha IN_LIST cabecalhos)
      list(APPEND cabecalhos "${linha}")
    endif()
  endforeach()
endforeach()

list(JOIN nomes ", " lista)
set(texto "// Written by cmake/VekProgramaTestes.cmake: the tests ${lista}.\n")
foreach(linha IN LISTS cabecalhos)
  string(APPEND texto "${linha}\n")
endforeach()
string(APPEND texto "#include \"support/ProgramaTestes.h\"\n\n")
set(chamadas)
foreach(membro nome IN ZIP_LISTS membros nomes)
  string(APPEND texto "namespace ${nome} {\n#include \"${membro}\"\n} // namespace ${nome}\n\n")
  string(APPEND chamadas "        {\"${nome}\", &${nome}::main},\n")
endforeach()
string(APPEND texto "int main(int argc, char **argv)\n{\n    return vek::test::runMember(argc, argv, {\n${chamadas}    });\n}\n")

set(antes "")
if(EXISTS ${SAIDA})
  file(READ ${SAIDA} antes)
endif()
if(NOT antes STREQUAL texto)
  file(WRITE ${SAIDA} "${texto}")
endif()
