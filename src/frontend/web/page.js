// Runs before the game's module: the canvas, the command line, one game per origin (Web Locks:
// emscripten's flock always succeeds) and the player's data folder in IndexedDB, loaded before
// main runs.
var Module = typeof Module !== "undefined" ? Module : {};
Module.canvas = document.getElementById("canvas");
Module.arguments = ["--data-dir", "/data", "--content", "/content"];
Module.canvas.addEventListener("contextmenu", function (e) { e.preventDefault(); });
Module.canvas.addEventListener("webglcontextlost", function (e) { e.preventDefault(); });

Module.preRun = (Module.preRun || []).concat([function () {
  addRunDependency("watersort-data");
  var notice = document.getElementById("notice");
  var loadData = function () {
    notice.style.display = "none";
    FS.mkdir("/data");
    FS.mount(IDBFS, {}, "/data");
    FS.syncfs(true, function (error) {
      if (error) console.error("watersort: saved progress not loaded from the browser's storage: " + error);
      removeRunDependency("watersort-data");
    });
  };
  if (!navigator.locks) {
    console.warn("watersort: no Web Locks here; a second tab would play on the same progress");
    loadData();
    return;
  }
  // Held for the page's life: a second tab waits, says so, and takes over once the first closes.
  navigator.locks.request("watersort-game", { ifAvailable: true }, function (lock) {
    if (lock) {
      loadData();
      return new Promise(function () {});
    }
    notice.textContent = "Water Sort is already open in another tab. It goes on here once that tab is closed.";
    notice.style.display = "flex";
    Module.watersortWaiting = true;
    return navigator.locks.request("watersort-game", function () {
      Module.watersortWaiting = false;
      loadData();
      return new Promise(function () {});
    });
  });
}]);
