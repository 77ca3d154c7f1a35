// Figures of the web site beside the desktop build, measured in one run (bench/README.md):
// the site's transfer size with gzip, navigation to the first drawn frame in headless
// Chromium, the game's frame time on the menu and the decorating kitchen (and snap's
// --frame-times of the desktop build for the same scenes), and the page's memory after a
// whole demo round.  Run by tools/web/bench.sh.
import { execFileSync } from "node:child_process";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";
import { launch, phone, root, serveSite, site, waitForLine, waitForScene, watchConsole } from "./tests/support.mjs";

function files(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? files(path) : [path];
  });
}

function transferSize() {
  let raw = 0, gzip = 0;
  for (const file of files(site)) {
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzip += gzipSync(bytes, { level: 9 }).length;
  }
  return { raw, gzip };
}

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};

async function firstFrame(browser, address) {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => window.Module && Module.cakeFirstFrameMs, null, { timeout: 30000 });
  const ms = await page.evaluate(() => Module.cakeFirstFrameMs);
  await context.close();
  return ms;
}

async function frameTimes(browser, address, scene, seconds) {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(address + "?scene=" + encodeURIComponent(scene) + "&cake=1");
  await waitForScene(page, scene);
  await page.waitForTimeout(2000);
  await page.evaluate(() => { Module.cakeFrameTimes.length = 0; Module.cakeFrameStamps.length = 0; });
  await page.waitForTimeout(seconds * 1000);
  const [times, stamps] = await page.evaluate(() => [Module.cakeFrameTimes.slice(), Module.cakeFrameStamps.slice()]);
  await context.close();
  const gaps = stamps.slice(1).map((s, i) => s - stamps[i]);
  return { frames: times.length, median: quantile(times, 0.5), p99: quantile(times, 0.99),
    gapMedian: quantile(gaps, 0.5), gapP99: quantile(gaps, 0.99) };
}

function desktopFrameTimes(scene, seconds) {
  const snap = join(root, "build-web", "desktop", "tools", "snap", "snap");
  const out = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", snap, scene, String(seconds), "/tmp/cake-bench.png",
    "--size", "1170x780", "--cake", "1", "--frame-times"], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  const line = out.split("\n").find((l) => l.startsWith("frame times:"));
  const m = /median ([\d.]+) ms, p99 ([\d.]+) ms/.exec(line);
  return { median: Number(m[1]), p99: Number(m[2]) };
}

async function memoryAfterRound(browser, address) {
  const context = await phone(browser);
  const page = await context.newPage();
  const { lines } = watchConsole(page);
  await page.goto(address + "?autoplay&cake=1&speed=4");
  await waitForLine(lines, /autoplay: the round is over/, 240000);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const { metrics } = await cdp.send("Performance.getMetrics");
  const js = metrics.find((m) => m.name === "JSHeapUsedSize").value;
  const wasm = await page.evaluate(() => HEAPU8.length);
  await context.close();
  return { wasm, js };
}

const mib = (bytes) => (bytes / 1048576).toFixed(2) + " MiB";
const server = await serveSite();
const browser = await launch();
try {
  const size = transferSize();
  console.log(`site: ${mib(size.raw)} of files, ${mib(size.gzip)} with gzip -9`);
  const starts = [];
  for (let i = 0; i < 3; i++) starts.push(await firstFrame(browser, server.address));
  console.log(`navigation to the first drawn frame: ${starts.map((s) => s.toFixed(0)).join(", ")} ms`);
  for (const scene of ["Main", "Toping_Scene 1"]) {
    const web = await frameTimes(browser, server.address, scene, 10);
    const desktop = desktopFrameTimes(scene, 10);
    console.log(`"${scene}": page ${web.frames} frames, the game's part median ${web.median.toFixed(2)} ms, p99 ${web.p99.toFixed(2)} ms,` +
      ` frame to frame median ${web.gapMedian.toFixed(1)} ms, p99 ${web.gapP99.toFixed(1)} ms;` +
      ` desktop (snap) median ${desktop.median.toFixed(2)} ms, p99 ${desktop.p99.toFixed(2)} ms`);
  }
  const memory = await memoryAfterRound(browser, server.address);
  console.log(`after a whole round: WebAssembly memory ${mib(memory.wasm)}, JavaScript heap in use ${mib(memory.js)}`);
} finally {
  await browser.close();
  server.stop();
}
