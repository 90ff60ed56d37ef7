// The page's post pictures in docs/: the post dialog beside the form at 1280 px and beneath it on
// a phone of 360 px at 2x, in Dutch, English and German, each with the advice's button (15 GB in
// RAR files of 15 MB at 3000 lines fits from 3840 lines; 1 TB from 33 MB files), the English one
// at 1280 px with two red boxes and their reasons; and the count of a folder of 100000 files
// under way. Not a test: run by hand after a change of the page's look, and look at what it made.
//
//   node tests/web/pictures.js build/web/web/page docs
//
// CHROMIUM names the browser (/usr/bin/chromium).
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const puppeteer = require("puppeteer-core");
const { manyFiles } = require("./many-files");

const [pageFolder, outFolder] = process.argv.slice(2);

function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png", ".svg": "image/svg+xml" };
  const server = http.createServer((request, response) => {
    const name = path.join(folder, path.normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)));
    fs.readFile(name, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const Wide = { width: 1280, height: 800 };
const Phone = { width: 360, height: 720, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// name, the browser's languages, the screen, what is typed in the dialog's boxes
const Pictures = [
  ["page-post.png", "nl", Wide, { CbPostSize: "15GB" }],
  ["page-post-german.png", "de-DE,de", Wide, { CbPostSize: "15GB" }],
  ["page-post-english.png", "en", Wide, { CbPostSize: "4,700", ERedundancy: "150" }],
  ["page-post-advice.png", "nl", Wide, { CbPostSize: "1TB" }],
  ["page-post-advice-english.png", "en", Wide, { CbPostSize: "1TB" }],
  ["page-post-phone.png", "nl", Phone, { CbPostSize: "15GB" }],
  ["page-post-english-phone.png", "en", Phone, { CbPostSize: "15GB" }],
  ["page-post-german-phone.png", "de-DE,de", Phone, { CbPostSize: "15GB" }],
  ["page-post-walking.png", "en", Wide, {}, "walk"],
  ["page-post-walking-phone.png", "en", Phone, {}, "walk"],
];

async function main() {
  const server = await serve(pageFolder);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args: ["--no-sandbox"] });
  const many = manyFiles(100000, "korvanta-pictures-");
  try {
    for (const [name, languages, viewport, typed, walk] of Pictures) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(viewport);
      const cdp = await page.createCDPSession();
      await cdp.send("Emulation.setUserAgentOverride", { userAgent: await browser.userAgent(), acceptLanguage: languages });
      await page.goto(`${origin}/index.html`);
      await page.waitForSelector("body.ready");
      // The form's figures shown, then the dialog beside them.
      await page.click("#BnCalcRarPar");
      await page.click("#Button5");
      await page.waitForSelector("#FmPost[open]");
      for (const [id, text] of Object.entries(typed)) {
        await page.click(`#${id}`, { clickCount: 3 });
        await page.keyboard.type(text);
      }
      await page.focus("#CbPostSize");
      if (walk) {
        const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#BnChooseFolder")]);
        await chooser.accept([many]);
        // Some way into the count, as the user sees it go.
        await page.waitForFunction(() => Number((/[0-9][0-9,]*/.exec(document.getElementById("LPostPick").textContent) || ["0"])[0].replace(/,/g, "")) >= 20000, { timeout: 120000, polling: 10 });
      }
      // Wide: the screen as the user sees it; a phone: the whole page, form and dialog.
      await page.screenshot({ path: path.join(outFolder, name), fullPage: viewport === Phone });
      await context.close();
      console.log(name);
    }
  } finally {
    fs.rmSync(many, { recursive: true, force: true });
    await browser.close();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
