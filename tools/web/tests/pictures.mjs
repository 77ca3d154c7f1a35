// The browser's picture of the menu against the snapshot tool's picture of the same moment.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync, mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";
import { root } from "./support.mjs";

// An 8-bit RGB or RGBA PNG, not interlaced, as { width, height, rgb(x, y) }.
export function decodePng(file) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at);
    const type = file.toString("latin1", at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error("not an 8-bit RGB(A) PNG");
      channels = body[9] === 2 ? 3 : 4;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + i] = v & 255;
    }
  }
  return { width, height, rgb: (x, y) => [0, 1, 2].map((k) => pixels[y * stride + x * channels + k]) };
}

// The part of a page's picture that is not the letterbox (the bars are the colour of its corner).
function drawnColumns(picture) {
  const bar = picture.rgb(0, picture.height >> 1);
  const same = (x) => picture.rgb(x, picture.height >> 1).every((v, k) => Math.abs(v - bar[k]) < 3) &&
    picture.rgb(x, picture.height >> 2).every((v, k) => Math.abs(v - bar[k]) < 3);
  let left = 0, right = picture.width - 1;
  while (left < right && same(left)) left++;
  while (right > left && same(right)) right--;
  return [left, right + 1];
}

// How far apart two pictures are: the mean difference of their colours (0..255) over a grid
// of cells, and how wide the page drew the game against the width its height calls for.
export function comparePictures(pagePng, snapPng) {
  const page = decodePng(pagePng), snap = decodePng(snapPng);
  const [left, right] = drawnColumns(page);
  const scale = (right - left) / (page.height * 1.5);
  const columns = 60, rows = 40;
  let total = 0;
  for (let row = 0; row < rows; row++)
    for (let column = 0; column < columns; column++) {
      const mean = (picture, x0, width) => {
        const sum = [0, 0, 0];
        let n = 0;
        for (let y = Math.floor(row * picture.height / rows); y < Math.floor((row + 1) * picture.height / rows); y += 2)
          for (let x = Math.floor(x0 + column * width / columns); x < Math.floor(x0 + (column + 1) * width / columns); x += 2) {
            const c = picture.rgb(x, y);
            for (let k = 0; k < 3; k++) sum[k] += c[k];
            n++;
          }
        return sum.map((s) => s / Math.max(1, n));
      };
      const a = mean(page, left, right - left), b = mean(snap, 0, snap.width);
      total += (Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2])) / 3;
    }
  return { difference: total / (columns * rows), scale };
}

// The snapshot tool's menu, four seconds after the splash, at the size the page draws it.
export function snapOfMenu() {
  const snap = process.env.CAKE_SNAP || join(root, "build-web", "desktop", "tools", "snap", "snap");
  if (!existsSync(snap)) throw new Error(`no snapshot tool at ${snap} (tools/web/test.sh builds it)`);
  const out = join(mkdtempSync(join(tmpdir(), "cake-snap-")), "menu.png");
  execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x1024x24", snap, "Main", "4", out, "--size", "1170x780",
    "--after", "Splash"], { stdio: ["ignore", "ignore", "inherit"] });
  return readFileSync(out);
}
