# The game as a web page: WebAssembly, with its assets and fonts packed into one data file
# beside it. tools/web/build.sh puts the page, its service worker and manifest around it.
add_executable(cake_game web_main.cpp)
target_link_libraries(cake_game PRIVATE cake_logic cake_platform_sdl)
set(page ${CMAKE_SOURCE_DIR}/platform/web/page)
# The fonts of the desktop's Debian packages; a page has no system fonts to ask for.
find_file(CAKE_FONT_ROUNDED ComicNeue-Bold.otf PATHS /usr/share/fonts/opentype/comic-neue
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_file(CAKE_FONT_PLAIN DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
target_link_options(cake_game PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
  -sENVIRONMENT=web
  # The desktop's network check stays linked (the page asks the browser instead); its socket
  # code wants these two of the C library.
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_htons,_ntohs,_cake_page_scene,_cake_page_where,_cake_page_gate_answer
  "SHELL:--js-library ${page}/library.js"
  "SHELL:--pre-js ${page}/page.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${CAKE_FONT_ROUNDED}@/fonts/ComicNeue-Bold.otf"
  "SHELL:--preload-file ${CAKE_FONT_PLAIN}@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET cake_game APPEND PROPERTY LINK_DEPENDS ${page}/page.js ${page}/library.js)
