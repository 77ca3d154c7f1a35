// Emscripten's own functions that SDL's sound for the browser calls from its inline scripts:
// the game asks for them through cake_page_libraries, so the linker keeps them.
mergeInto(LibraryManager.library, {
  cake_page_libraries__deps: ["$autoResumeAudioContext", "$dynCall"],
  cake_page_libraries: function () {},
});
