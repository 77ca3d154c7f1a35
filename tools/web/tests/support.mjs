// What the browser tests share: the site served by a plain static server, Debian's Chromium
// driven by Playwright, a phone-sized page with touch, and the game's remote documents
// answered from the test fixtures.
import { spawn, execFileSync } from "node:child_process";
import { readFileSync, existsSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "..");
export const site = process.env.CAKE_WEB_SITE || join(root, "build-web", "site");
const fixtures = join(root, "tests", "fixtures");
const remote = "https://apps.sweetkitchen.example";

// The static server on a free loopback port; resolves to its address.
export async function serveSite() {
  const server = spawn("/usr/bin/python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", site],
    { stdio: ["ignore", "pipe", "ignore"] });
  const address = await new Promise((resolve, reject) => {
    let seen = "";
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const port = /port (\d+)/.exec(seen);
      if (port) resolve(`http://127.0.0.1:${port[1]}/`);
    });
    server.on("exit", () => reject(new Error("the static server ended: " + seen)));
  });
  return { address, stop: () => server.kill() };
}

// Chromium as a user has it, found on the PATH (CHROMIUM names another).
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on the PATH");
}

export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
  });
}

// A phone held sideways: 844 x 390 CSS pixels at twice the density, touch only; `documents`
// null leaves the remote documents unanswered.
export async function phone(browser, documents = {}) {
  const context = await browser.newContext({
    viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true,
  });
  if (documents) await answerDocuments(context, documents);
  return context;
}

// The game's remote documents and icons, from the fixtures; `documents` replaces some by path.
export async function answerDocuments(context, documents) {
  const served = {
    "/config/ads_ids.json": readFileSync(join(fixtures, "ads", "ads_first.json"), "utf8"),
    "/config/promotion_permission.json": readFileSync(join(fixtures, "ads", "permission_bool_true.json"), "utf8"),
    "/promo/cross_promotion.json": readFileSync(join(fixtures, "promo", "promo_v3_five.json"), "utf8"),
    "/promo/native_ads.json": readFileSync(join(fixtures, "promo", "promo_v3_five.json"), "utf8"),
    "/promo/more_apps.json": readFileSync(join(fixtures, "promo", "moreapps_six.json"), "utf8"),
    ...documents,
  };
  const headers = { "access-control-allow-origin": "*", "access-control-allow-headers": "*",
    "access-control-expose-headers": "ETag, Last-Modified" };
  await context.route(`${remote}/**`, (route) => {
    const path = new URL(route.request().url()).pathname;
    if (route.request().method() === "OPTIONS") return route.fulfill({ status: 204, headers });
    if (path in served)
      return route.fulfill({ status: 200, headers: { ...headers, "content-type": "application/json" },
        body: served[path].replaceAll("{server}", remote) });
    const icon = join(fixtures, "promo", "icons", path.replace(/^\/icons\//, ""));
    if (path.startsWith("/icons/") && existsSync(icon))
      return route.fulfill({ status: 200, headers, body: readFileSync(icon) });
    return route.fulfill({ status: 404, headers, body: "" });
  });
}

// Every console line of the page, and the errors among them.
export function watchConsole(page) {
  const lines = [];
  const errors = [];
  page.on("console", (message) => {
    lines.push(message.text());
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push("page error: " + error.message));
  return { lines, errors };
}

export async function waitForScene(page, scene, timeout = 30000) {
  await page.waitForFunction((name) => window.Module && Module.cakeScene && Module.cakeScene() === name, scene,
    { timeout, polling: 100 });
}

export async function waitForLine(lines, pattern, timeout = 30000) {
  const start = Date.now();
  while (Date.now() - start < timeout) {
    if (lines.some((l) => pattern.test(l))) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`no console line matched ${pattern} in ${timeout} ms`);
}

// A finger's tap on an object of the open scene, where the canvas shows it.
export async function tapObject(page, name, timeout = 15000) {
  const handle = await page.waitForFunction((n) => window.Module && Module.cakeWhere && Module.cakeWhere(n), name,
    { timeout, polling: 100 });
  const at = await handle.jsonValue();
  await page.touchscreen.tap(at.x, at.y);
}
