// The page of a table without an animation of its own: the table at its size and place, the
// page colour around it, the cell colour in its cells and the default animation, which such a
// table gets as a new table does in the desktop program, in the spacing.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  bodyMargin, colorOf, gridGeometry, hex, near, openPage, screenshot, useBrowser, writeFileSet,
} from './browser.mjs';

describe('page of a table without an animation', () => {
  const suite = useBrowser();

  test('the table stands at its size and place, page colour around it', async () => {
    const written = writeFileSet([
      '--table-width', '300', '--table-height', '150', '--rows', '4',
      '--cell-color', 'Red', '--page-color', 'Navy', join(suite.folder, 'demo'),
    ]);
    const page = await openPage(suite.browser, written.page);
    const shot = await screenshot(page);
    const red = colorOf('#ff0000');
    const navy = colorOf('#000080');
    const left = bodyMargin;
    const top = bodyMargin;
    // Inside the table: the cells show the cell colour, the spacing the default animation.
    for (const cell of await gridGeometry(page)) {
      const [x, y] = [Math.round((cell.left + cell.right) / 2), Math.round((cell.top + cell.bottom) / 2)];
      assert.ok(near(shot.at(x, y), red), `cell centre (${x}, ${y}) is ${hex(shot.at(x, y))}`);
    }
    // The spacing along the top edge shows the animation, whatever frame it is at.
    const spacing = [];
    for (let x = left; x < left + 300; x += 10) spacing.push(shot.at(x, top + 1));
    assert.ok(spacing.some((pixel) => !near(pixel, red) && !near(pixel, navy)),
      `the spacing shows ${spacing.map(hex).join(' ')}`);
    assert.ok(written.animation === null, 'no animation of its own is reported');
    // Just outside it: the page colour.
    for (const [x, y] of [[left - 1, top], [left + 300, top + 10], [left + 10, top + 150],
      [400, 400]]) {
      assert.ok(near(shot.at(x, y), navy), `(${x}, ${y}) is ${hex(shot.at(x, y))}`);
    }
    const cells = await gridGeometry(page);
    assert.equal(cells.length, 4 * 3);
    await page.close();
  });

  test('cells show the cell colour, the page colour shows around', async () => {
    const written = writeFileSet([
      '--table-width', '240', '--table-height', '120', '--columns', '2', '--border', '10',
      '--cell-color', '#336699', '--page-color', 'Yellow', join(suite.folder, 'cells'),
    ]);
    const page = await openPage(suite.browser, written.page);
    const shot = await screenshot(page);
    const cellColor = colorOf('#336699');
    for (const cell of await gridGeometry(page)) {
      const x = Math.round((cell.left + cell.right) / 2);
      const y = Math.round((cell.top + cell.bottom) / 2);
      assert.ok(near(shot.at(x, y), cellColor), `cell centre (${x}, ${y}) is ${hex(shot.at(x, y))}`);
    }
    assert.ok(near(shot.at(bodyMargin + 250, bodyMargin + 60), colorOf('#ffff00')));
    await page.close();
  });
});
