# How the sources are compiled besides their targets' own rules.
#
# vek_chunks_unity(TARGET): the target's unity chunks keep their members when
# a file comes or goes. Each .cpp joins one chunk of its folder, picked by a
# hash of its file name, so that a new file changes its own chunk and no
# other. A folder has a power of two of chunks, as few as hold it at twelve
# files a chunk on average; when it outgrows them each chunk splits in two.
#
# vek_fontes_isoladas(TARGET SOURCES...): an object library, built only when
# asked, that compiles each source on its own: no unity chunk, no precompiled
# header, at -O0. tools/build builds the objects of the files a change
# touches; tools/sanitize builds them all. Its object for a source is
# CMakeFiles/TARGET.dir/<path under the source tree>.o, and
# <build>/fontes-isoladas lists the paths.

function(vek_chunks_unity alvo)
  get_target_property(fontes ${alvo} SOURCES)
  set(pastas)
  foreach(f IN LISTS fontes)
    if(NOT f MATCHES "\\.cpp$")
      continue()
    endif()
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    get_filename_component(pasta ${rel} DIRECTORY)
    string(MAKE_C_IDENTIFIER "${pasta}" chave)
    list(APPEND pastas ${chave})
    list(APPEND fontes_${chave} ${f})
  endforeach()
  list(REMOVE_DUPLICATES pastas)
  foreach(chave IN LISTS pastas)
    list(LENGTH fontes_${chave} n)
    set(chunks 1)
    math(EXPR capacidade "${chunks} * 12")
    while(n GREATER capacidade)
      math(EXPR chunks "${chunks} * 2")
      math(EXPR capacidade "${chunks} * 12")
    endwhile()
    foreach(f IN LISTS fontes_${chave})
      get_filename_component(nome ${f} NAME)
      string(MD5 h "${nome}")
      string(SUBSTRING ${h} 0 6 h)
      math(EXPR g "0x${h} % ${chunks}")
      set_property(SOURCE ${f} PROPERTY UNITY_GROUP "${chave}_${g}")
    endforeach()
  endforeach()
  set_property(TARGET ${alvo} PROPERTY UNITY_BUILD_MODE GROUP)
endfunction()

function(vek_fontes_isoladas alvo)
  add_library(${alvo} OBJECT EXCLUDE_FROM_ALL ${ARGN})
  set_target_properties(${alvo} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # Only whether it compiles counts: no optimisation, no debug information,
  # no instrumentation.
  target_compile_options(${alvo} PRIVATE -O0 -g0 $<$<BOOL:${VEK_SANITIZE}>:-fno-sanitize=all>)
  set(lista)
  foreach(f IN LISTS ARGN)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
    list(APPEND lista ${rel})
  endforeach()
  list(JOIN lista "\n" lista)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/fontes-isoladas CONTENT "${lista}\n" @ONLY)
endfunction()
