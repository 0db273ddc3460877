# Fails when a source under src/ includes a header of a layer above its own.
#   cmake -DSOURCE_DIR=<repo> -P cmake/CheckLayers.cmake
# Layers, lowest first; folders joined by "|" share a rank.
set(_ranks
  "sql"
  "db|formats|files"
  "desktop|export"
  "core"
  "connections"
  "sqleditor"
  "tabledesigner"
  "mainwindow")

function(rank_of folder out)
  set(rank 0)
  foreach(line ${_ranks})
    if(folder MATCHES "^(${line})$")
      set(${out} ${rank} PARENT_SCOPE)
      return()
    endif()
    math(EXPR rank "${rank} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE _sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(_bad)
foreach(source ${_sources})
  file(RELATIVE_PATH rel ${SOURCE_DIR}/src ${source})
  string(REGEX REPLACE "^platform/" "" rel_in_layer "${rel}")
  string(REGEX MATCH "^[^/]+" folder "${rel_in_layer}")
  rank_of("${folder}" own)
  if(own LESS 0)
    continue()
  endif()
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
  foreach(line ${includes})
    string(REGEX MATCH "\"([a-z]+)/" _ "${line}")
    rank_of("${CMAKE_MATCH_1}" theirs)
    if(theirs GREATER own)
      list(APPEND _bad "src/${rel}: ${line}")
    endif()
  endforeach()
endforeach()

if(_bad)
  list(JOIN _bad "\n  " text)
  message(FATAL_ERROR "Includes that point to a higher layer:\n  ${text}")
endif()
message(STATUS "Every include points to its own layer or below.")
