// Each animation type as the table's background in a real browser: the table stands at its
// size and place, shows the animation's colours and moves inside, and nothing moves outside.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import {
  bodyMargin, colorOf, hex, near, openPage, screenshot, useBrowser, writeFileSet,
} from './browser.mjs';

const table = { width: 300, height: 150 };
const white = colorOf('#ffffff');
const black = colorOf('#000000');

// Colours far from the page's black and the cells' white, so every pixel tells what it shows.
const stripeColors = ['--background-color', 'Navy', '--stripe-color1', 'Red',
  '--stripe-color2', 'Lime', '--stripe-color3', 'Blue', '--stripe-color4', 'Yellow',
  '--stripe-color5', 'Magenta'];
const cloudColors = ['--cloud-color1', 'Red', '--cloud-color2', 'Blue', '--cloud-color3', 'Lime',
  '--cloud-color4', 'Teal', '--cloud-color5', 'Purple'];

export const animationCases = (folder) => [
  { kind: 'moving-stripes', args: ['--speed', '30', ...stripeColors] },
  { kind: 'rotating-stripes', args: ['--speed', '30', ...stripeColors] },
  { kind: 'blinking-clouds', args: ['--seed', '7', '--colors', '5', ...cloudColors] },
  {
    kind: 'flowing-clouds',
    args: ['--seed', '7', '--colors', '5', '--speed', '30', '--background-color', 'Navy',
      ...cloudColors],
  },
  { kind: 'dynamic-picture', args: ['--speed', '30', '--picture', picture(folder)] },
];

// A small picture of strong colours for the dynamic picture.
function picture(folder) {
  const path = join(folder, 'picture.png');
  execFileSync('convert', ['-size', '40x30', 'gradient:red-blue', path]);
  return path;
}

// Pixels of the screenshot inside and outside the table that differ between two shots.
function changes(first, second) {
  let inside = 0;
  let outside = 0;
  for (let y = 0; y < first.height; y++) {
    for (let x = 0; x < first.width; x++) {
      if (near(first.at(x, y), second.at(x, y), 0)) continue;
      const inTable = x >= bodyMargin && x < bodyMargin + table.width &&
        y >= bodyMargin && y < bodyMargin + table.height;
      if (inTable) inside++;
      else outside++;
    }
  }
  return { inside, outside };
}

describe('animations in the browser', () => {
  const suite = useBrowser();

  // The same in both file formats: the browser plays an animated WebP as it plays the GIF.
  for (const { kind: animation } of animationCases('')) for (const format of ['gif', 'webp']) {
    const kind = format === 'gif' ? animation : `${animation} as WebP`;
    test(`${kind} fills the table and moves`, async () => {
      const { args } = animationCases(suite.folder).find((c) => c.kind === animation);
      const written = writeFileSet([
        '--table-width', String(table.width), '--table-height', String(table.height),
        '--hide-cells', '--cell-color', 'White', '--page-color', 'Black',
        '--animation', animation, '--format', format, ...args,
        join(suite.folder, `${animation}-${format}`),
      ]);
      assert.ok(written.animation.path.endsWith(`.${format}`), written.animation.path);
      assert.ok(written.animation.frames > 1, `${kind} has ${written.animation.frames} frames`);
      const page = await openPage(suite.browser, written.page);
      const first = await screenshot(page);
      // A busy machine may hold the browser's animation back: look again until it has moved.
      let second;
      let changed;
      for (let attempt = 0; attempt < 20; attempt++) {
        await page.waitForTimeout(400);
        second = await screenshot(page);
        changed = changes(first, second);
        if (changed.inside > 100) break;
      }

      // The table's corners show the animation, the points just outside show the page.
      const left = bodyMargin;
      const top = bodyMargin;
      for (const [x, y] of [[left, top], [left + table.width - 1, top + table.height - 1]]) {
        const color = first.at(x, y);
        assert.ok(!near(color, black) && !near(color, white), `${kind}: (${x}, ${y}) is ${hex(color)}`);
      }
      for (const [x, y] of [[left - 1, top], [left + table.width, top],
        [left, top + table.height], [600, 400]]) {
        assert.ok(near(first.at(x, y), black), `${kind}: (${x}, ${y}) is ${hex(first.at(x, y))}`);
      }

      // Inside, the animation's colours and not the cell colour beneath it.
      const colors = new Set();
      let cellColored = 0;
      for (let y = top; y < top + table.height; y += 3) {
        for (let x = left; x < left + table.width; x += 3) {
          const color = first.at(x, y);
          colors.add(hex(color));
          if (near(color, white, 8)) cellColored++;
        }
      }
      assert.ok(colors.size >= 2, `${kind} shows ${colors.size} colours`);
      assert.equal(cellColored, 0, `${kind}: the cell colour shows through`);

      assert.ok(changed.inside > 100, `${kind}: only ${changed.inside} pixels moved in the table`);
      assert.equal(changed.outside, 0, `${kind}: ${changed.outside} pixels changed outside`);
      await page.close();
    });
  }
});
