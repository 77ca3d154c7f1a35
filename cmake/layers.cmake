# The game is cut into layers, each a library that may use only the layers below it:
#
#   engine <- platform <- shell <- ads <- promo <- scenes <- app
#
# A layer's headers are reachable only through an include folder of its own, which holds one
# link named after the layer's folder; linking a layer brings its folder (and those below it)
# into view. So `#include "ads/ads_ids.h"` from shell/ fails to compile instead of waiting for
# a review.

# Gives `target` the include folder that shows `folder` (a top-level folder of the sources).
function(cake_layer_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${folder})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# A game layer: the sources of `folder` (recursively), linked on the layers it names.
# Behaviour classes register themselves from static initialisers in their own files, so a
# game layer is always linked whole; every link to it goes through that one feature, which
# CMake requires to agree wherever the library appears.
function(cake_game_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${name} STATIC ${sources})
  cake_layer_headers(${name} ${folder})
  foreach(below ${ARGN})
    if(below MATCHES "^cake_(engine|platform)$")
      target_link_libraries(${name} PUBLIC ${below})
    else()
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${below}>")
    endif()
  endforeach()
endfunction()
