// Shared pieces of the browser tests: writing file sets with plaxon-cli and looking at them in
// headless Chromium.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { PNG } from 'pngjs';

const cli = process.env.PLAXON_CLI;
if (!cli) throw new Error('PLAXON_CLI must name the plaxon-cli to test');

// The left and top margin browsers give a page's body.
export const bodyMargin = 8;

export function tempFolder() {
  return mkdtempSync(join(tmpdir(), 'plaxon-browser-'));
}

export function removeFolder(folder) {
  rmSync(folder, { recursive: true, force: true });
}

// Runs plaxon-cli with `args` and returns what its --json printed.
export function writeFileSet(args) {
  const out = execFileSync(cli, ['--json', ...args], { encoding: 'utf8' });
  return JSON.parse(out);
}

export async function launchBrowser() {
  const userDataDir = tempFolder();
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: process.env.PLAXON_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    viewport: { width: 800, height: 600 },
    args: [
      '--no-sandbox',
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
      '--allow-file-access-from-files',
    ],
  });
  return {
    context,
    async close() {
      await context.close();
      removeFolder(userDataDir);
    },
  };
}

// One browser and one scratch folder for the tests of a describe block, opened before them
// and removed after them: use `suite.browser` and `suite.folder` inside the tests.
export function useBrowser() {
  const suite = {};
  before(async () => {
    suite.browser = await launchBrowser();
    suite.folder = tempFolder();
  });
  after(async () => {
    await suite.browser?.close();
    removeFolder(suite.folder);
  });
  return suite;
}

// Opens a page file and waits until its images have loaded.
export async function openPage(browser, pagePath) {
  const page = await browser.context.newPage();
  await page.goto(pathToFileURL(pagePath).href, { waitUntil: 'load' });
  return page;
}

// A decoded screenshot with pixel access as [r, g, b].
export async function screenshot(page) {
  const png = PNG.sync.read(await page.screenshot({ type: 'png' }));
  return {
    width: png.width,
    height: png.height,
    at(x, y) {
      const i = (y * png.width + x) * 4;
      return [png.data[i], png.data[i + 1], png.data[i + 2]];
    },
  };
}

export function hex([r, g, b]) {
  return '#' + [r, g, b].map((c) => c.toString(16).padStart(2, '0')).join('');
}

export function colorOf(text) {
  return [1, 3, 5].map((i) => parseInt(text.slice(i, i + 2), 16));
}

// Whether two colours agree within a small tolerance (colour management may round).
export function near(a, b, tolerance = 3) {
  return a.every((c, i) => Math.abs(c - b[i]) <= tolerance);
}

// Points in the middle of each grid cell and in the spacing left of each cell, for a table at
// the body margin. Browsers share the free width among the columns, so the positions are read
// as the layout computes them rather than predicted.
export async function gridGeometry(page) {
  return page.evaluate(() => {
    const cells = [...document.querySelectorAll('td[bgcolor]')].filter((td) => !td.querySelector('table'));
    return cells.map((td) => {
      const r = td.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
    });
  });
}
