# How the sources are compiled besides their targets' own rules.
#
# vek_chunks_unity(TARGET): the target's unity chunks keep their members when
# a file comes or goes. Each .cpp joins one chunk of its folder, picked by a
# hash of its file name (vek_chunks_pasta), so that a new file changes its
# own chunk and no other: when that chunk is full it splits in two, and the
# folder's other chunks stay as they were.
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
    set(nomes)
    foreach(f IN LISTS fontes_${chave})
      get_filename_component(nome ${f} NAME)
      list(APPEND nomes ${nome})
    endforeach()
    vek_chunks_pasta(chunks ${nomes})
    foreach(f chunk IN ZIP_LISTS fontes_${chave} chunks)
      set_property(SOURCE ${f} PROPERTY UNITY_GROUP "${chave}_${chunk}")
    endforeach()
  endforeach()
  set_property(TARGET ${alvo} PROPERTY UNITY_BUILD_MODE GROUP)
endfunction()

# vek_chunks_pasta(OUT NAMES...): the chunk of each file name of one folder, in
# their order. A file's key is the first 16 bits of the MD5 of its name; the
# folder is one chunk while it holds at most 12 files, and a chunk that would
# hold more splits in two by the next bit of the key, on its own: the others
# keep their members. A chunk is named by its keys' common prefix less its
# trailing zeros ("p", "p1", "p01"...), so that the half that keeps the zero
# keeps the name too. Needs no project: tests/isolated-test.sh calls it from
# a script.
function(vek_chunks_pasta saida)
  set(hex 0 1 2 3 4 5 6 7 8 9 a b c d e f)
  set(bin 0000 0001 0010 0011 0100 0101 0110 0111 1000 1001 1010 1011 1100 1101 1110 1111)
  set(chaves)
  foreach(nome IN LISTS ARGN)
    string(MD5 h "${nome}")
    set(chave p)
    foreach(i RANGE 3)
      string(SUBSTRING ${h} ${i} 1 d)
      list(FIND hex ${d} j)
      list(GET bin ${j} b)
      string(APPEND chave ${b})
    endforeach()
    list(APPEND chaves ${chave})
  endforeach()
  # Prefixes still to look at; the first is every key's.
  set(pendentes p)
  set(folhas)
  while(pendentes)
    list(POP_FRONT pendentes prefixo)
    set(n 0)
    foreach(chave IN LISTS chaves)
      string(FIND "${chave}" "${prefixo}" pos)
      if(pos EQUAL 0)
        math(EXPR n "${n} + 1")
      endif()
    endforeach()
    string(LENGTH "${prefixo}" tamanho)
    if(n GREATER 12 AND tamanho LESS 17)
      list(APPEND pendentes ${prefixo}0 ${prefixo}1)
    elseif(n GREATER 0)
      list(APPEND folhas ${prefixo})
    endif()
  endwhile()
  set(chunks)
  foreach(chave IN LISTS chaves)
    foreach(folha IN LISTS folhas)
      string(FIND "${chave}" "${folha}" pos)
      if(pos EQUAL 0)
        string(REGEX REPLACE "0+$" "" nome "${folha}")
        list(APPEND chunks ${nome})
        break()
      endif()
    endforeach()
  endforeach()
  set(${saida} ${chunks} PARENT_SCOPE)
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
