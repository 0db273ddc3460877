# The compile policy every target of ours links.
add_library(qova_policy INTERFACE)
target_compile_features(qova_policy INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(qova_policy INTERFACE
  -Wall -Wextra -pedantic -Wold-style-cast -Wnon-virtual-dtor -Woverloaded-virtual)
target_compile_definitions(qova_policy INTERFACE
  QT_NO_CONTEXTLESS_CONNECT QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
option(QOVA_SANITIZE "Build with AddressSanitizer and UBSan" OFF)
if(QOVA_SANITIZE)
  set(_sanitizers address,undefined)
  # GCC's -fsanitize=undefined leaves out float-to-integer overflow; ask for it where known.
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS -fsanitize=float-cast-overflow)
  set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=float-cast-overflow)
  check_cxx_source_compiles("int main() { return 0; }" QOVA_HAVE_FLOAT_CAST_OVERFLOW)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(QOVA_HAVE_FLOAT_CAST_OVERFLOW)
    string(APPEND _sanitizers ",float-cast-overflow")
  endif()
  # Every report ends the program, so a test that meets one fails.
  target_compile_options(qova_policy INTERFACE -fsanitize=${_sanitizers} -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(qova_policy INTERFACE -fsanitize=${_sanitizers})
endif()

# The library of one layer, made of every source below its folders:
#
#   qova_layer_library(qova_db DIRS db formats QT Core LINKS qova_sql PRIVATE_LINKS PkgConfig::SQLITE3)
#
# QT names the Qt modules the layer may use (its precompiled headers follow them); LINKS are
# the layers below and libraries its headers need. Folders that do not exist yet count as
# empty: a layer without sources is an interface library, so the layers above still link it
# and the first source dropped in makes it a static library.
function(qova_layer_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DIRS;QT;LINKS;PRIVATE_LINKS")
  set(_src)
  foreach(dir ${arg_DIRS})
    file(GLOB_RECURSE _found CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
    list(APPEND _src ${_found})
  endforeach()
  set(_qt)
  set(_pch)
  foreach(module ${arg_QT})
    list(APPEND _qt Qt6::${module})
    list(APPEND _pch <Qt${module}>)
  endforeach()
  list(FILTER _pch EXCLUDE REGEX "PrintSupport")
  set(_cpp ${_src})
  list(FILTER _cpp INCLUDE REGEX "\\.cpp$")
  if(NOT _cpp)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE qova_policy ${_qt} ${arg_LINKS})
    return()
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC qova_policy ${_qt} ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
  target_precompile_headers(${name} PRIVATE ${_pch})
  if(NOT "Widgets" IN_LIST arg_QT)
    set_target_properties(${name} PROPERTIES AUTOUIC OFF)
  endif()
  # Warnings from generated ui_*.h are ours too; system headers are not.
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/forms)
endfunction()
