// Programs run under node: the machine's environment, and a temporary folder of the process's
// own (emscripten's getpid() is always 42, and the tests name their temporary folders by it, so
// test processes run side by side shared them).
Module.preRun = (Module.preRun || []).concat([function () {
  Object.assign(ENV, process.env);
  var fs = require("fs"), os = require("os"), path = require("path");
  var dir = fs.mkdtempSync(path.join(os.tmpdir(), "watersort-node-"));
  ENV.TMPDIR = dir;
  process.on("exit", function () { fs.rmSync(dir, { recursive: true, force: true }); });
}]);
