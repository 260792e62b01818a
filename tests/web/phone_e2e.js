// The web page on a phone, in Debian's headless Chromium driven over the DevTools protocol (a
// pipe, no network port of its own): 390 x 844 at device scale 3, the page served on 127.0.0.1.
// Taps the tutorial's two tubes by touch, waits for its win to be stored in the browser's
// storage, reloads and finds it kept, checks the canvas is drawn at the device's pixels, and that
// a second tab waits for the first (one game per origin) and takes over once it closes.
// Usage: node tests/web/phone_e2e.js build/web [screenshot folder]
"use strict";
const { spawn, execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");

const pageDir = path.resolve(process.argv[2] || "build/web");
const shots = path.resolve(process.argv[3] || path.join(pageDir, "..", "web-e2e"));
const port = Number(process.env.WATERSORT_WEB_TEST_PORT || 18787);
const viewport = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

function fail(message) {
  console.error("phone e2e: " + message);
  process.exitCode = 1;
  throw new Error(message);
}

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(req.url.split("?")[0]);
    const file = path.join(pageDir, name === "/" ? "index.html" : name);
    if (!file.startsWith(pageDir) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

// The DevTools protocol over --remote-debugging-pipe: JSON messages ended by NUL on fds 3 and 4.
function browser(profile) {
  const child = spawn("chromium", ["--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
    "--no-default-browser-check", "--remote-debugging-pipe", "--user-data-dir=" + profile, "about:blank"],
    { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
  const out = child.stdio[3];
  const input = child.stdio[4];
  let id = 0;
  let buffer = "";
  const waiting = new Map();
  const listeners = [];
  input.on("data", (chunk) => {
    buffer += chunk.toString("utf8");
    let end;
    while ((end = buffer.indexOf("\0")) >= 0) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      if (message.id && waiting.has(message.id)) {
        const { resolve, reject } = waiting.get(message.id);
        waiting.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else {
        for (const l of listeners) l(message);
      }
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const message = { id: ++id, method, params };
    if (sessionId) message.sessionId = sessionId;
    waiting.set(message.id, { resolve, reject });
    out.write(JSON.stringify(message) + "\0");
  });
  return { child, send, listeners };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Where the tutorial's tubes are on this canvas: the headless game laid out at the same size.
function tubeCentres(box) {
  const script = [JSON.stringify({ screen: [box.width, box.height] }), '{"waitFrames": 5}', '{"dump": {}}', '{"quit": true}'].join("\n");
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "watersort-e2e-data-"));
  const game = path.join(pageDir, "..", "web-cmake", "watersort.js");
  // Debian 12's own node 18 has wasm tail calls only when asked.
  const flags = /^v1[0-9]\./.test(process.version) ? ["--experimental-wasm-return-call"] : [];
  const out = execFileSync("node", [...flags, game, "--script", "-", "--data-dir", data, "--content",
    path.join(__dirname, "..", "..", "content")], { input: script, stdio: ["pipe", "pipe", "ignore"],
      env: { ...process.env, NODE_PATH: "/usr/share/nodejs" } });
  fs.rmSync(data, { recursive: true, force: true });
  const dump = out.toString().split("\n").filter((l) => l.startsWith('{"frame"')).map((l) => JSON.parse(l))[0];
  if (!dump || !dump.level || !dump.level.tutorial) fail("the headless game did not open on the tutorial");
  return dump.tubes.map((t) => t.centre);
}

function letterbox(width, height) {
  const box = {};
  if (width * 1170 > height * 540) {
    box.height = height;
    box.width = Math.round(height * 540 / 1170);
  } else {
    box.width = width;
    box.height = Math.round(width * 1170 / 540);
  }
  box.x = Math.floor((width - box.width) / 2);
  box.y = Math.floor((height - box.height) / 2);
  return box;
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "watersort-chromium-"));
  const b = browser(profile);
  try {
    const { targetId } = await b.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await b.send("Target.attachToTarget", { targetId, flatten: true });
    const send = (m, p) => b.send(m, p, sessionId);
    const logs = [];
    b.listeners.push((m) => {
      if (m.method === "Runtime.consoleAPICalled") logs.push(m.params.args.map((a) => a.value).join(" "));
      if (m.method === "Runtime.exceptionThrown") logs.push("exception: " + JSON.stringify(m.params.exceptionDetails.exception));
    });
    await send("Runtime.enable");
    await send("Page.enable");
    await send("Emulation.setDeviceMetricsOverride", viewport);
    await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    const evaluate = async (expression) => (await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true })).result.value;
    const shot = async (name) => {
      const { data } = await send("Page.captureScreenshot", { format: "png" });
      fs.writeFileSync(path.join(shots, name), Buffer.from(data, "base64"));
    };
    const firstFrame = async (what) => {
      for (let i = 0; i < 300; ++i) {
        const t = await evaluate("typeof Module !== 'undefined' && Module.watersortFirstFrame || 0");
        if (t) return t;
        await sleep(50);
      }
      fail("no first frame " + what + "; console: " + logs.slice(-10).join(" | "));
    };
    // The stored progress, read from IndexedDB as the page left it: is the key in the file?
    const stored = (key) => evaluate(`new Promise((resolve) => {
      const open = indexedDB.open("/data");
      open.onerror = () => resolve("no database");
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains("FILE_DATA")) { resolve("no store"); return; }
        const all = db.transaction("FILE_DATA").objectStore("FILE_DATA").getAll();
        all.onsuccess = () => resolve(all.result.some((f) => f.contents &&
          new TextDecoder("latin1").decode(f.contents).includes(${JSON.stringify(key)})));
      };
    })`);

    await send("Page.navigate", { url: `http://127.0.0.1:${port}/` });
    const first = await firstFrame("on the first load");
    await sleep(1500);
    await shot("1-tutorial.png");

    const canvas = await evaluate("({w: Module.canvas.width, h: Module.canvas.height, cw: Module.canvas.clientWidth, ch: Module.canvas.clientHeight})");
    if (canvas.w !== viewport.width * 3 || canvas.h !== viewport.height * 3)
      fail(`canvas ${canvas.w} x ${canvas.h}, not the device's ${viewport.width * 3} x ${viewport.height * 3}`);
    if (canvas.cw !== viewport.width || canvas.ch !== viewport.height) fail(`canvas shown at ${canvas.cw} x ${canvas.ch}`);
    if (await stored("IsTutorialPlayed") === true) fail("a fresh profile already has the tutorial played");

    const box = letterbox(canvas.w, canvas.h);
    const centres = tubeCentres(box);
    const tap = async (centre) => {
      const point = { x: (box.x + centre[0]) / 3, y: (box.y + centre[1]) / 3 };
      await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
      await sleep(60);
      await send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
      await sleep(400);
    };
    // The tutorial's one pour: the left tube into the right one (its frames' work measured).
    await evaluate("Module.watersortWork = {frames: 0, ms: 0, longest: 0}");
    await tap(centres[0]);
    await shot("2-lifted.png");
    await tap(centres[1]);
    let won = false;
    for (let i = 0; i < 100 && !won; ++i) {
      await sleep(100);
      won = await stored("IsTutorialPlayed") === true;
    }
    if (!won) fail("the tutorial's win was not stored in the browser; console: " + logs.slice(-10).join(" | "));
    const pour = await evaluate("Module.watersortWork");
    await sleep(2500);
    await shot("3-level1.png");

    await send("Page.reload", { ignoreCache: false });
    await sleep(200);
    const reloaded = await firstFrame("after the reload");
    await sleep(1500);
    await shot("4-reloaded.png");
    if (await stored("IsTutorialPlayed") !== true) fail("the stored win is gone after the reload");
    const after = await evaluate("({w: Module.canvas.width, h: Module.canvas.height, rest: Module.watersortFirstFrame})");
    // At rest on the menu: the page's CPU over five seconds, and the frames drawn meanwhile.
    await sleep(2000);
    await send("Performance.enable");
    const busy = async () => (await send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const framesBefore = await evaluate("Module.watersortWork.frames");
    const cpuBefore = await busy();
    await sleep(5000);
    const restCpu = (await busy() - cpuBefore) / 5;
    const restFrames = await evaluate("Module.watersortWork.frames") - framesBefore;
    if (after.w !== viewport.width * 3) fail("canvas not at device pixels after the reload");
    // One game per origin: a second tab waits and says so, and plays once the first is closed.
    const second = await b.send("Target.createTarget", { url: "about:blank" });
    const secondSession = (await b.send("Target.attachToTarget", { targetId: second.targetId, flatten: true })).sessionId;
    const send2 = (m, p) => b.send(m, p, secondSession);
    const evaluate2 = async (expression) => (await send2("Runtime.evaluate", { expression, returnByValue: true })).result.value;
    await send2("Page.navigate", { url: `http://127.0.0.1:${port}/` });
    let waiting = false;
    for (let i = 0; i < 100 && !waiting; ++i) {
      await sleep(100);
      waiting = await evaluate2("typeof Module !== 'undefined' && Module.watersortWaiting === true");
    }
    if (!waiting) fail("a second tab did not wait for the first");
    await sleep(500);
    if (await evaluate2("Module.watersortFirstFrame || 0")) fail("a second tab started a game beside the first");
    const notice = await evaluate2("document.getElementById('notice').textContent");
    if (!/another tab/.test(notice)) fail("a second tab does not say why it waits: " + notice);
    await send2("Emulation.setDeviceMetricsOverride", viewport);
    fs.writeFileSync(path.join(shots, "5-second-tab.png"),
      Buffer.from((await send2("Page.captureScreenshot", { format: "png" })).data, "base64"));
    await b.send("Target.closeTarget", { targetId });
    let tookOver = 0;
    for (let i = 0; i < 200 && !tookOver; ++i) {
      await sleep(50);
      tookOver = await evaluate2("Module.watersortFirstFrame || 0");
    }
    if (!tookOver) fail("the second tab did not take over once the first closed");

    const errors = logs.filter((l) => /error|exception/i.test(l));
    if (errors.length) fail("page errors: " + errors.join(" | "));
    if (restFrames > 10) fail(`${restFrames} frames drawn in five seconds at rest`);
    console.log(`phone e2e: passed (first frame ${first.toFixed(0)} ms, after the reload ${reloaded.toFixed(0)} ms; ` +
      `the pour: ${pour.frames} frames, ${(pour.ms / pour.frames).toFixed(2)} ms a frame, longest ${pour.longest.toFixed(1)} ms; ` +
      `at rest: ${(100 * restCpu).toFixed(1)} % of a core, ${restFrames} frames in 5 s; screenshots in ${shots})`);
  } finally {
    // Closed through the protocol, so that it is done writing its profile before it goes.
    const closed = new Promise((resolve) => b.child.once("exit", resolve));
    await Promise.race([b.send("Browser.close").catch(() => {}), sleep(3000)]);
    await Promise.race([closed, sleep(3000)]);
    b.child.kill();
    server.close();
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (e) {
      console.warn("phone e2e: the browser's profile stays in " + profile + ": " + e.message);
    }
  }
}

main().catch((e) => {
  if (!process.exitCode) console.error("phone e2e: " + e.message);
  process.exitCode = 1;
});
