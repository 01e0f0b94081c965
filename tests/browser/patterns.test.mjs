// Cell patterns in the browser: as a file of its own laid over the animation and cut into the
// animation's frames, the animation shows only on the pattern's pixels and the cell colour
// elsewhere, and the two ways look alike; with the cells shown, the animation shows only in
// the spacing between them. Names that must be encoded still load their images.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import {
  bodyMargin, colorOf, gridGeometry, hex, near, openPage, screenshot, useBrowser, writeFileSet,
} from './browser.mjs';

const table = { width: 300, height: 150 };
const white = colorOf('#ffffff');
const tableArgs = ['--table-width', String(table.width), '--table-height', String(table.height),
  '--border', '8', '--cell-color', 'White', '--page-color', 'Black'];
const animationArgs = ['--animation', 'moving-stripes', '--speed', '30',
  '--background-color', 'Navy', '--stripe-color1', 'Red', '--stripe-color2', 'Lime',
  '--stripe-color3', 'Blue', '--stripe-color4', 'Yellow', '--stripe-color5', 'Magenta'];

const patternDir = process.env.PLAXON_PATTERN_DIR;
if (!patternDir) throw new Error('PLAXON_PATTERN_DIR must name the built CellPattern folder');

// Whether each table pixel of a screenshot shows the cell colour (true) or the animation.
function cellColorMap(shot) {
  const map = [];
  for (let y = 0; y < table.height; y++) {
    for (let x = 0; x < table.width; x++) {
      map.push(near(shot.at(bodyMargin + x, bodyMargin + y), white, 8));
    }
  }
  return map;
}

// Whether each pixel of a cell pattern file is opaque (the cell colour).
function opaqueMap(cellGif, folder) {
  const png = join(folder, 'pattern.png');
  execFileSync('convert', [cellGif, png]);
  const image = PNG.sync.read(readFileSync(png));
  assert.equal(image.width, table.width);
  assert.equal(image.height, table.height);
  const map = [];
  for (let i = 0; i < image.width * image.height; i++) map.push(image.data[i * 4 + 3] > 127);
  return map;
}

function agreement(a, b) {
  let same = 0;
  for (let i = 0; i < a.length; i++) if (a[i] === b[i]) same++;
  return same / a.length;
}

function share(map, value) {
  return map.filter((v) => v === value).length / map.length;
}

const patterns = [
  { name: 'rect', args: ['--cell-pattern', 'rect', '--pattern-border', '6'] },
  { name: 'roundrect', args: ['--cell-pattern', 'roundrect', '--pattern-border', '4'] },
  { name: 'heart', args: ['--cell-pattern', join(patternDir, 'Heart.bmp')] },
];

describe('cell patterns in the browser', () => {
  const suite = useBrowser();

  for (const pattern of patterns) {
    test(`${pattern.name}: the animation shows only on the pattern, both ways alike`, async () => {
      const separate = writeFileSet([...tableArgs, '--hide-cells', ...animationArgs,
        ...pattern.args, '--cell-file', join(suite.folder, `${pattern.name}-file`)]);
      const cut = writeFileSet([...tableArgs, '--hide-cells', ...animationArgs, ...pattern.args,
        join(suite.folder, `${pattern.name}-cut`)]);
      assert.equal(separate.table.hasCellPattern, true);
      assert.equal(cut.table.hasCellPattern, false);
      assert.equal(cut.animation.width, table.width);
      assert.equal(cut.animation.height, table.height);

      const expected = opaqueMap(separate.cellPattern, suite.folder);
      const patternShare = share(expected, false);
      assert.ok(patternShare > 0.03 && patternShare < 0.8,
        `${pattern.name}: the pattern covers ${patternShare} of the table`);

      for (const written of [separate, cut]) {
        const page = await openPage(suite.browser, written.page);
        const shown = cellColorMap(await screenshot(page));
        await page.close();
        const fit = agreement(shown, expected);
        assert.ok(fit > 0.995, `${written.page}: ${fit} of the pixels follow the pattern`);
      }
    });
  }

  test('with the cells shown, the animation shows only between them', async () => {
    const written = writeFileSet([...tableArgs, ...animationArgs, join(suite.folder, 'spacing')]);
    const page = await openPage(suite.browser, written.page);
    const shot = await screenshot(page);
    const cells = await gridGeometry(page);
    assert.equal(cells.length, 6);
    for (const cell of cells) {
      const x = Math.round((cell.left + cell.right) / 2);
      const y = Math.round((cell.top + cell.bottom) / 2);
      assert.ok(near(shot.at(x, y), white), `cell centre (${x}, ${y}) is ${hex(shot.at(x, y))}`);
      const spacing = shot.at(Math.floor(cell.left) - 3, y);
      assert.ok(!near(spacing, white, 8), `spacing left of (${x}, ${y}) is ${hex(spacing)}`);
    }
    await page.close();
  });

  test('a file set under a name that must be encoded loads its images', async () => {
    const name = 'my shop & "co" #1 50% (ü)';
    const written = writeFileSet([...tableArgs, '--hide-cells', ...animationArgs,
      '--cell-pattern', 'rect', '--cell-file', join(suite.folder, name)]);
    const page = await openPage(suite.browser, written.page);
    const shown = cellColorMap(await screenshot(page));
    await page.close();
    const expected = opaqueMap(written.cellPattern, suite.folder);
    assert.ok(agreement(shown, expected) > 0.995, 'the pattern and the animation both load');
  });
});
