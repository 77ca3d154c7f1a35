# The game in a browser: the same sources compiled to WebAssembly, on the libraries that
# tools/web/build_libraries.sh built (their folders come in CMAKE_PREFIX_PATH).
set(CAKE_TESTS OFF CACHE BOOL "" FORCE)
set(CAKE_BENCH OFF CACHE BOOL "" FORCE)
set(CAKE_FUZZ OFF CACHE BOOL "" FORCE)
# A page served by any static host cannot start threads (that needs cross-origin isolation).
add_compile_definitions(CAKE_NO_THREADS)
# The game throws and catches its own errors.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A step sequence hands over to the next with a tail call.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# clang 14 takes the coroutine types of its libc++ (std::experimental) with a deprecation warning.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)

# A library built for the page: its static archive and the folder of its headers.
function(cake_web_library target header archive)
  find_path(${target}_INCLUDE ${header} REQUIRED NO_CMAKE_SYSTEM_PATH)
  find_library(${target}_ARCHIVE ${archive} REQUIRED NO_CMAKE_SYSTEM_PATH)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${${target}_ARCHIVE}
    INTERFACE_INCLUDE_DIRECTORIES ${${target}_INCLUDE} ${ARGN})
endfunction()

find_path(CAKE_JSON_INCLUDE nlohmann/json.hpp REQUIRED NO_CMAKE_SYSTEM_PATH)
find_path(CAKE_TWEENY_INCLUDE tweeny/easing.h REQUIRED NO_CMAKE_SYSTEM_PATH)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CAKE_JSON_INCLUDE};${CAKE_TWEENY_INCLUDE}")
cake_web_library(SQLite::SQLite3 sqlite3.h libsqlite3.a)
cake_web_library(ZLIB::ZLIB zlib.h libz.a)
cake_web_library(cake_web_sdl2 SDL2/SDL.h libSDL2.a)
cake_web_library(cake_web_freetype freetype2/ft2build.h libfreetype.a)
cake_web_library(cake_web_sdl2_image SDL2/SDL_image.h libSDL2_image.a)
cake_web_library(cake_web_sdl2_mixer SDL2/SDL_mixer.h libSDL2_mixer.a)
cake_web_library(cake_web_sdl2_ttf SDL2/SDL_ttf.h libSDL2_ttf.a)
# SDL's own headers include each other by their bare names.
set_property(TARGET cake_web_sdl2 APPEND PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${cake_web_sdl2_INCLUDE}/SDL2)
add_library(cake_web_sdl INTERFACE)
target_link_libraries(cake_web_sdl INTERFACE cake_web_sdl2_ttf cake_web_freetype cake_web_sdl2_image
  cake_web_sdl2_mixer cake_web_sdl2)
# The game layers are linked whole (their behaviours register themselves); the WebAssembly
# linker takes the same flags as the desktop's.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
