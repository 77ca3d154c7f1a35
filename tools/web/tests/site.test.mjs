// The game's web site in a real browser: Debian's Chromium, a phone held sideways, touch.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { launch, phone, serveSite, tapObject, waitForLine, waitForScene, watchConsole } from "./support.mjs";
import { comparePictures, snapOfMenu } from "./pictures.mjs";

let server, browser;
before(async () => {
  server = await serveSite();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.stop();
});

// Saved data reaches the browser's storage a moment after the frame that wrote it.
async function waitForSave(page, before) {
  await page.waitForFunction((n) => Module.cakeSaves > n, before, { timeout: 10000, polling: 100 });
  await page.waitForTimeout(500);
  await page.waitForFunction(() => Module.cakeSaved(), null, { timeout: 10000, polling: 50 });
}

// The grown-ups' consent panel by touch, as a child's parent meets it at the first start:
// the agreement, the grown-ups' gate it brings up (its two digits), then the button that
// closes the panel.
async function giveConsent(page) {
  await tapObject(page, "Privacy_Accept_Btn");
  const answer = await (await page.waitForFunction(() => Module.cakeGateAnswer() >= 0 && Module.cakeGateAnswer(),
    null, { timeout: 10000, polling: 100 })).jsonValue();
  for (const digit of String(answer)) {
    await tapObject(page, "Grown_Ups_Gate_Key_" + digit);
    await page.waitForTimeout(300);
  }
  await tapObject(page, "Consent_Ok_Btn");
  await page.waitForFunction(() => !Module.cakeWhere("Privacy_Accept_Btn") && !Module.cakeWhere("Consent_Ok_Btn"),
    null, { timeout: 10000 });
}

// Play, as a child taps it once the menu is ready; a simulated ad that comes first is closed.
async function playToSelection(page) {
  await page.waitForTimeout(2500);
  await tapObject(page, "Play_Btn");
  const start = Date.now();
  while (Date.now() - start < 30000) {
    if ((await page.evaluate(() => Module.cakeScene())) === "Selection_Scene") return;
    const close = await page.evaluate(() => Module.cakeWhere("AdSim_Close"));
    if (close) await page.touchscreen.tap(close.x, close.y);
    await page.waitForTimeout(250);
  }
  throw new Error("the selection did not open after Play");
}

test("the splash, then the menu; touch gives the consent and a reload keeps it", async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  const { errors } = watchConsole(page);
  await page.goto(server.address);
  await waitForScene(page, "Splash");
  await waitForScene(page, "Main");
  const saves = await page.evaluate(() => Module.cakeSaves);
  await giveConsent(page);
  await waitForSave(page, saves);

  await page.reload();
  await waitForScene(page, "Main");
  // The consent panel does not come again.
  assert.equal(await page.evaluate(() => Module.cakeWhere("Privacy_Accept_Btn")), null);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a whole demo round of the round cake plays to the menu with no error", { timeout: 240000 }, async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  const { lines, errors } = watchConsole(page);
  await page.goto(server.address + "?autoplay&cake=1&speed=4");
  await waitForLine(lines, /autoplay: the round is over/, 220000);
  await waitForLine(lines, /game: demo round over after/, 5000);
  assert.equal(await page.evaluate(() => Module.cakeScene()), "Main");
  for (const scene of ["Selection_Scene", "Baking_Scene", "Toping_Scene 1", "Mini_Game_Scene"])
    assert.ok(lines.some((l) => l.includes(`autoplay: in "${scene}"`)), `the round went through ${scene}`);
  const memory = await page.evaluate(() => HEAPU8.length);
  console.log(`# page memory after the round: ${(memory / 1048576).toFixed(0)} MiB of WebAssembly heap`);
  assert.deepEqual(errors, []);
  await context.close();
});

test("a second visit without the network plays from the service worker's cache", async () => {
  // No answered documents: the browser's request interception would bypass the worker.
  const context = await phone(browser, null);
  const page = await context.newPage();
  await page.goto(server.address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 10000 });
  await waitForScene(page, "Main");
  await context.setOffline(true);
  const failed = [];
  page.on("requestfailed", (request) => failed.push(request.url()));
  await page.reload();
  await waitForScene(page, "Main");
  await giveConsent(page);
  await playToSelection(page);
  // Offline, only the remote documents fail; every file of the site came from the cache.
  assert.deepEqual(failed.filter((url) => url.startsWith(server.address)), []);
  await context.close();
});

test("the menu in the browser looks as the snapshot tool draws it", async () => {
  const context = await phone(browser);
  const page = await context.newPage();
  await page.goto(server.address);
  await waitForScene(page, "Main");
  // The first start's menu with the grown-ups' panel, once its buttons have settled in.
  await page.waitForTimeout(4000);
  const shown = await page.locator("canvas").screenshot();
  const expected = snapOfMenu();
  const { difference, scale } = comparePictures(shown, expected);
  console.log(`# the menu against the snapshot: ${difference.toFixed(1)} levels apart on average, drawn at ${scale.toFixed(3)} of the width`);
  assert.ok(scale > 0.97 && scale < 1.03, `the picture fills the letterbox as on the desktop (scale ${scale})`);
  assert.ok(difference < 12, `the menu differs from the snapshot by ${difference.toFixed(1)} levels on average`);
  await context.close();
});

test("a remote document nested too deep is refused with one line and the game plays on", async () => {
  const deep = "[".repeat(10000) + "]".repeat(10000);
  const context = await phone(browser, { "/config/ads_ids.json": deep });
  const page = await context.newPage();
  const { lines } = watchConsole(page);
  await page.goto(server.address);
  await waitForScene(page, "Main");
  await waitForLine(lines, /Json parse error/, 15000);
  assert.equal(lines.filter((l) => /Json parse error/.test(l)).length, 1);
  await giveConsent(page);
  await playToSelection(page);
  await context.close();
});
