// The browser behind the end-to-end driver of the page (tests/e2e/driver-web.sh): Debian's
// Chromium, headless, driven through puppeteer-core, kept running for the whole run. It serves
// the built page from the loopback address as any static web server would, and answers the
// driver's requests, one a line on standard input: the words of a request are separated by
// tabs, and each gets one line back on standard output, "ok TEXT" or "error TEXT", where TEXT
// has its backslashes and line ends written as \\ and \n.
//
// What the driver calls a window is an element of the page: the form (FmMain) is the main
// window, an open dialog (FmInfo, FmPost, ErrorBox) another, titled by its accessible name. A start of
// the program is a visit in a new tab, its close the form's own close or the tab's. The
// addresses that the page opens are those it asks to open in another tab or window.
//
//   node e2e-browser.js PAGE_FOLDER PROFILE_FOLDER LANGUAGES
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const readline = require("node:readline");
const puppeteer = require("puppeteer-core");

const [pageFolder, profileFolder, languages] = process.argv.slice(2);
const StoreKey = "Software\\Huvelstam\\Korvanta";
const StoreValues = ["RarFilesize", "yEncLines", "RarFilesizeType", "MainWindowPosTop", "MainWindowPosLeft"];
// The text that mark_clipboard puts on the clipboard; no copy produces it.
const Marker = "e2e-marker";

let browser;
let origin;
let storePage; // a blank page of the page's origin, to read and write its store from outside
let app = null; // { page, errors, ended } of the visit that the program's start made
let opening = false; // while the driver opens a tab of its own
const opened = []; // the addresses that the page asked to open, in order

// Serves the page's folder; /e2e-store is an empty page of the same origin.
function serve(folder) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".png": "image/png", ".svg": "image/svg+xml" };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (name === "/e2e-store") {
      response.writeHead(200, { "Content-Type": "text/html" }).end("<!DOCTYPE html><title>store</title>");
      return;
    }
    const file = path.join(folder, path.normalize(name));
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Key names as xdotool spells them, in puppeteer's spelling.
const KeyNames = { ctrl: "Control", alt: "Alt", shift: "Shift", Return: "Enter", KP_Enter: "NumpadEnter", space: " ", Down: "ArrowDown", Up: "ArrowUp" };
const keyName = (name) => KeyNames[name] || name;

async function pressKeys(delay, combinations) {
  const keyboard = app.page.keyboard;
  for (const combination of combinations) {
    const keys = combination.split("+").map(keyName);
    const key = keys.pop();
    for (const modifier of keys) await keyboard.down(modifier);
    await keyboard.press(key);
    for (const modifier of keys.reverse()) await keyboard.up(modifier);
    if (delay) await new Promise((resolve) => setTimeout(resolve, delay));
  }
}

function appPage() {
  if (!app || app.page.isClosed()) throw new Error("the page is not open");
  return app.page;
}

// The open windows of the page, in the order the page holds them: the form while it is shown,
// then the open dialogs, each with its title.
// A tab on its way out has none.
function windows() {
  if (!app || app.page.isClosed()) return Promise.resolve([]);
  const shown = app.page.evaluate(() => {
    const found = [];
    const form = document.getElementById("Form");
    if (form && !form.hidden) found.push([document.getElementById("FmMain").id, document.title]);
    for (const dialog of document.querySelectorAll("dialog[open]")) {
      const title = dialog.getAttribute("aria-labelledby");
      found.push([dialog.id, title ? document.getElementById(title).textContent : dialog.getAttribute("aria-label")]);
    }
    return found;
  });
  return shown.catch((error) => {
    if (app.ended || app.page.isClosed()) return [];
    throw error;
  });
}

async function rect(id) {
  const box = await appPage().$eval(`#${id}`, (element) => {
    const r = element.getBoundingClientRect();
    return [r.x, r.y, r.width, r.height];
  });
  return box.map(Math.round);
}

// Closes a tab as the browser's user does: the page's own handlers run (it saves as it goes).
async function closeTab(page) {
  const gone = new Promise((resolve) => page.once("close", resolve));
  await page.close({ runBeforeUnload: true });
  await gone;
}

// A start closes the earlier visit's tab first, if still open.
async function start(name, asked) {
  for (const page of await browser.pages()) if (page !== storePage && !page.isClosed()) await closeTab(page);
  opening = true;
  const page = await browser.newPage().finally(() => (opening = false));
  const visit = { page, name, errors: [], ended: false };
  app = visit;
  const cdp = await page.createCDPSession();
  // What the page asks to open in another tab or window: a link with a target, window.open.
  await cdp.send("Page.enable");
  cdp.on("Page.windowOpen", (event) => opened.push(event.url));
  await cdp.send("Emulation.setUserAgentOverride", { userAgent: await browser.userAgent(), acceptLanguage: asked });
  // A headless tab is never the window that the desktop focuses; this one counts as focused, as
  // the one window a user looks at (the clipboard asks for that).
  await cdp.send("Emulation.setFocusEmulationEnabled", { enabled: true });
  page.on("console", (message) => message.type() === "error" && visit.errors.push(message.text()));
  page.on("pageerror", (error) => visit.errors.push(error.message));
  page.on("close", () => (visit.ended = true));
  await page.goto(`${origin}/index.html`);
  await page.waitForSelector("body.ready");
  return "";
}

async function store(operation, args) {
  return storePage.evaluate(
    (key, operation, args, names) => {
      if (operation === "reset") {
        localStorage.clear();
        return "";
      }
      if (operation === "put") {
        localStorage.setItem(key, JSON.stringify(Object.fromEntries(names.map((name, i) => [name, Number(args[i])]))));
        return "";
      }
      let values;
      try {
        values = JSON.parse(localStorage.getItem(key));
      } catch (error) {
        values = null;
      }
      if (operation === "putText") {
        // A text beside what is stored: the name and the text as a JSON string.
        localStorage.setItem(key, JSON.stringify({ ...values, [args[0]]: JSON.parse(args[1]) }));
        return "";
      }
      if (values === null || typeof values !== "object" || !(args[0] in values)) throw new Error(`no value ${args[0]}`);
      return String(values[args[0]]);
    },
    StoreKey,
    operation,
    args,
    StoreValues
  );
}

const requests = {
  // A start for a user of other languages than the run's (a browser's Accept-Language list).
  start: ([name, asked]) => start(name, asked || languages),
  ended: async () => (!app || app.ended || app.page.isClosed() ? "1" : (await windows()).some(([id]) => id === "FmMain") ? "0" : "1"),
  // The page's reports: what it wrote to the console as errors, and what it raised.
  stderr: async () => (app ? app.errors.join("\n") : ""),
  // The tab is closed as a browser closes it at the session's end: the page's own handlers run.
  close: async () => {
    await closeTab(appPage());
    return "";
  },
  windows: async ([title]) => (await windows()).filter(([, shown]) => shown === title).map(([id]) => id).join("\n"),
  title: async ([id]) => ((await windows()).find(([shown]) => shown === id) || [null, ""])[1],
  rect: async ([id]) => (await rect(id)).join(" "),
  viewport: async () => (await appPage().evaluate(() => [window.innerWidth, window.innerHeight])).join(" "),
  // The window with the keyboard: the modal dialog on top, else the post dialog where the focus
  // is in it (it stands beside the form, not over it), else the form.
  active: async () => {
    const shown = await windows();
    if (!shown.length) return "";
    const inPost = await appPage().evaluate(() => document.getElementById("FmPost").contains(document.activeElement));
    const modal = shown.filter(([id]) => id !== "FmPost" && id !== "FmMain");
    if (modal.length) return modal[modal.length - 1][0];
    if (inPost && shown.some(([id]) => id === "FmPost")) return "FmPost";
    return shown[0][0];
  },
  // The window given the keyboard as a user gives it to a desktop window, by a click on its title:
  // only the post dialog, the one window beside the form, and only when the keyboard is elsewhere
  // (the click would take the focus from its control). The form keeps its own.
  activate: async ([id]) => {
    const title = await appPage().evaluate((id) => {
      const dialog = document.getElementById(id);
      if (id !== "FmPost" || !dialog.open || dialog.contains(document.activeElement)) return null;
      const rect = document.getElementById("PostTitle").getBoundingClientRect();
      return [rect.x + rect.width / 2, rect.y + rect.height / 2];
    }, id);
    if (title) await appPage().mouse.click(...title);
    return "";
  },
  // A click at a point relative to the top-left of the window's element.
  click: async ([id, x, y]) => {
    const [left, top] = await rect(id);
    await appPage().mouse.click(left + Number(x), top + Number(y));
    return "";
  },
  // Files and folders dropped at a point of the window's element, as dragged there from the
  // desktop: the browser's own drag events over the real files (the DevTools protocol's
  // Input.dispatchDragEvent), which the page reads as a user's drop.
  drop: async ([id, x, y, ...files]) => {
    const [left, top] = await rect(id);
    const at = { x: left + Number(x), y: top + Number(y) };
    const cdp = await appPage().createCDPSession();
    const data = { items: [], files, dragOperationsMask: 1 };
    try {
      for (const type of ["dragEnter", "dragOver", "drop"])
        await cdp.send("Input.dispatchDragEvent", { type, ...at, data });
    } finally {
      await cdp.detach();
    }
    return "";
  },
  keys: async ([delay, ...combinations]) => {
    appPage();
    await pressKeys(Number(delay), combinations);
    return "";
  },
  type: async ([text]) => {
    await appPage().keyboard.type(text, { delay: 30 });
    return "";
  },
  clipboard: () => storePage.evaluate(() => navigator.clipboard.readText()),
  // A result field's text as the user reads it, one line: the answer is one line.
  text: ([id]) => appPage().evaluate((id) => document.getElementById(id).textContent.replace(/\n/g, " "), id),
  mark: async () => {
    await storePage.evaluate((text) => navigator.clipboard.writeText(text), Marker);
    return "";
  },
  stored: (args) => store("get", args),
  store: (args) => store("put", args),
  storeText: (args) => store("putText", args),
  reset: () => store("reset", []),
  opened: async () => opened.join("\n"),
  screenshot: async ([file]) => {
    await appPage().screenshot({ path: file });
    return "";
  },
};

// A tab that the page opens has been noted (Page.windowOpen) and goes at once: the page's own tab
// stays the one in front, which has the keyboard.
function closeOpenedTabs() {
  browser.on("targetcreated", async (target) => {
    if (opening || target.type() !== "page") return;
    const tab = await target.page().catch(() => null);
    if (!tab || tab === storePage || tab === app?.page) return;
    await tab.close().catch(() => {});
    if (app && !app.page.isClosed()) await app.page.bringToFront().catch(() => {});
  });
}

async function main() {
  const server = await serve(pageFolder);
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // A laptop's window, wide enough for the post dialog beside the form.
    defaultViewport: { width: 1280, height: 800 },
    userDataDir: profileFolder,
    // No name resolves: an address that a link or Help opens goes nowhere.
    args: ["--no-sandbox", "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
  });
  await browser
    .defaultBrowserContext()
    .overridePermissions(origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  closeOpenedTabs();
  opening = true;
  storePage = await browser.newPage().finally(() => (opening = false));
  await storePage.createCDPSession().then((cdp) => cdp.send("Emulation.setFocusEmulationEnabled", { enabled: true }));
  await storePage.goto(`${origin}/e2e-store`);

  const answer = (status, text) =>
    process.stdout.write(`${status} ${String(text).replace(/\\/g, "\\\\").replace(/\n/g, "\\n")}\n`);
  answer("ok", "ready");
  const lines = readline.createInterface({ input: process.stdin });
  for await (const line of lines) {
    const [name, ...args] = line.split("\t");
    if (name === "quit") break;
    try {
      if (!requests[name]) throw new Error(`unknown request ${name}`);
      answer("ok", await requests[name](args));
    } catch (error) {
      answer("error", error.message);
    }
  }
  await browser.close();
  server.close();
}

main().catch((error) => {
  process.stderr.write(`e2e-browser: ${error.stack || error}\n`);
  process.exit(1);
});
