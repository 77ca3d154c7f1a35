// Runs before the game, inside its module: saved data on the browser's storage, the game's
// log on the console, sound let out at the first touch.

// The game's log on the console: an exception (what breaks a handler or a sequence) as an
// error; the game's error and warning lines, which also tell of routine failures such as an
// unreachable server, as warnings; the rest as plain lines.
Module.printErr = Module.printErr || function (line) {
  if (/^\[exception\]/.test(line)) console.error(line);
  else if (/^\[(error|warning)\]/.test(line)) console.warn(line);
  else console.log(line);
};
Module.print = Module.print || function (line) { console.log(line); };

// Saved data: the folder /data lives in memory and is copied to IndexedDB after every frame
// that wrote to it (and when the page is hidden), so a reload or a killed tab keeps what the
// game had confirmed. Without the storage the game plays on with what it has in memory.
Module.cakeSaves = 0;
(function () {
  var written = false, saving = false, refused = false;
  function underData(path) { return typeof path === "string" && path.indexOf("/data/") === 0; }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      if (underData(pathOf.apply(null, arguments))) written = true;
      return original.apply(FS, arguments);
    };
  }
  Module.cakePersist = function () {
    if (!written || saving || refused) return;
    written = false;
    saving = true;
    FS.syncfs(false, function (error) {
      saving = false;
      if (error) {
        refused = true;
        console.warn("storage: the browser refused to keep the saved data (" + error + "); the game plays on in memory");
      } else {
        Module.cakeSaves++;
      }
    });
  };
  // Whether everything written so far is in the browser's storage.
  Module.cakeSaved = function () { return !written && !saving; };
  Module.preRun = [].concat(Module.preRun || [], function () {
    watch("write", function (stream) { return stream && stream.path; });
    watch("rename", function (from) { return from; });
    watch("unlink", function (path) { return path; });
    watch("rmdir", function (path) { return path; });
    watch("ftruncate", function (fd) { var s = FS.getStream(fd); return s && s.path; });
    FS.mkdir("/data");
    try {
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      console.warn("storage: no browser storage (" + e + "); the game plays on in memory");
      refused = true;
      return;
    }
    addRunDependency("cake-saved-data");
    FS.syncfs(true, function (error) {
      if (error) {
        refused = true;
        console.warn("storage: the saved data could not be read (" + error + "); the game plays on in memory");
      }
      removeRunDependency("cake-saved-data");
    });
  });
  addEventListener("visibilitychange", function () { if (document.hidden) Module.cakePersist(); });
  addEventListener("pagehide", function () { Module.cakePersist(); });
})();

// Browsers let a page play sound only after a gesture: the first touch lets it out.
(function () {
  var kinds = ["pointerdown", "pointerup", "touchend", "keydown"];
  function resume() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (context.state === "suspended") context.resume();
    if (context.state === "running") kinds.forEach(function (k) { removeEventListener(k, resume, true); });
  }
  kinds.forEach(function (k) { addEventListener(k, resume, true); });
})();

// What the game shows, for the browser tests and for people looking at a running page: the
// open scene's name, where an object is in the page's own (CSS) pixels, and the answer of the
// grown-ups' gate that is up.
Module.cakeScene = function () { return runtimeInitialized ? UTF8ToString(Module._cake_page_scene()) : ""; };
Module.cakeGateAnswer = function () { return runtimeInitialized ? Module._cake_page_gate_answer() : -1; };
Module.cakeWhere = function (name) {
  if (!runtimeInitialized) return null;
  var text = allocateUTF8(name), xy = Module._malloc(8);
  var found = Module._cake_page_where(text, xy);
  var scale = Module.canvas.width / Module.canvas.clientWidth;
  var at = found ? { x: HEAPF32[xy >> 2] / scale, y: HEAPF32[(xy >> 2) + 1] / scale } : null;
  Module._free(text);
  Module._free(xy);
  return at;
};

// When the first frame was drawn (ms since the navigation), how long each frame took the game
// and when it ended (the last few thousand), for the benchmarks.
Module.cakeFrameTimes = [];
Module.cakeFrameStamps = [];
Module.cakeDrawn = function () { if (!Module.cakeFirstFrameMs) Module.cakeFirstFrameMs = performance.now(); };
Module.cakeFrameTime = function (ms) {
  Module.cakeFrameTimes.push(ms);
  Module.cakeFrameStamps.push(performance.now());
  if (Module.cakeFrameTimes.length > 5000) {
    Module.cakeFrameTimes.splice(0, 1000);
    Module.cakeFrameStamps.splice(0, 1000);
  }
};
