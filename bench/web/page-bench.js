// The page's budgets: its size as a server would send it (gzip) and the time from navigation to
// a usable form in headless Chromium, against the same form in plain HTML with the arithmetic in
// JavaScript (plain.html). Prints figures and the goals beside them; asserts nothing.
//   node page-bench.js PAGE_FOLDER PLAIN_FOLDER [--runs N]
// Each run opens both forms from disk in a fresh browser profile, alternating; the medians count.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const puppeteer = require("puppeteer-core");

const [pageFolder, plainFolder] = process.argv.slice(2, 4);
const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 21;

function gzipSizes(folder) {
  return fs
    .readdirSync(folder)
    .sort()
    .map((name) => {
      const data = fs.readFileSync(path.join(folder, name));
      return [name, data.length, zlib.gzipSync(data, { level: 9 }).length];
    });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function usableAfter(browser, file) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto("file://" + path.resolve(file));
    await page.waitForFunction(() => performance.getEntriesByName("korvanta-usable").length > 0);
    return await page.evaluate(() => performance.getEntriesByName("korvanta-usable")[0].startTime);
  } finally {
    await context.close();
  }
}

(async () => {
  const files = gzipSizes(pageFolder);
  let raw = 0;
  let gzip = 0;
  console.log("file                     bytes     gzip");
  for (const [name, bytes, zipped] of files) {
    console.log(`${name.padEnd(20)} ${String(bytes).padStart(9)} ${String(zipped).padStart(8)}`);
    raw += bytes;
    gzip += zipped;
  }
  console.log(`${"page, total".padEnd(20)} ${String(raw).padStart(9)} ${String(gzip).padStart(8)}` +
    `   (goal: under 150 KB gzip = ${150 * 1024})`);

  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox"],
  });
  try {
    const page = [];
    const plain = [];
    // One of each first, unmeasured: the browser's own first-use costs.
    await usableAfter(browser, path.join(pageFolder, "index.html"));
    await usableAfter(browser, path.join(plainFolder, "plain.html"));
    for (let run = 0; run < runs; ++run) {
      page.push(await usableAfter(browser, path.join(pageFolder, "index.html")));
      plain.push(await usableAfter(browser, path.join(plainFolder, "plain.html")));
    }
    const [pageMs, plainMs] = [median(page), median(plain)];
    console.log(`navigation to usable form, median of ${runs}: page ${pageMs.toFixed(1)} ms, ` +
      `plain HTML and JavaScript ${plainMs.toFixed(1)} ms, ratio ${(pageMs / plainMs).toFixed(2)} (goal: at most 1.20)`);
  } finally {
    await browser.close();
  }
})();
