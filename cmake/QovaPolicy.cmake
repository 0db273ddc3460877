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

# A static library made of every source below DIR; one per layer.
function(qova_layer_library name dir)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  file(GLOB _ui CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/forms/*.ui)
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC qova_policy Qt6::Core Qt6::Gui Qt6::Widgets)
  target_precompile_headers(${name} PRIVATE <QtCore> <QtGui> <QtWidgets>)
  # Warnings from generated ui_*.h are ours too; system headers are not.
  set_target_properties(${name} PROPERTIES AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/forms)
endfunction()
