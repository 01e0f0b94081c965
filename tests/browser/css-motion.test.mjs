// Pages that move one picture with CSS, paused at each frame's start time through the Web
// Animations API: the table shows exactly what the animation file's frame k shows, with the
// cell pattern file over it likewise.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { PNG } from 'pngjs';
import { bodyMargin, colorOf, hex, openPage, useBrowser, writeFileSet } from './browser.mjs';

const table = { width: 150, height: 90 };
const tableArgs = ['--table-width', String(table.width), '--table-height', String(table.height),
  '--hide-cells', '--cell-color', 'White', '--page-color', 'Black'];
const cloudColors = ['--colors', '5', '--cloud-color1', 'Red', '--cloud-color2', 'Blue',
  '--cloud-color3', 'Lime', '--cloud-color4', 'Teal', '--cloud-color5', 'Purple'];

// A picture of `colors` colours or fewer in bands and a gradient, so that every row and column
// differs from its neighbours.
function picture(folder, name, size) {
  const path = join(folder, name);
  execFileSync('convert', ['-size', size, 'gradient:red-blue', '-swirl', '90', path]);
  return path;
}

const cases = (folder) => [
  {
    name: 'tiling moving stripes',
    args: ['--animation', 'moving-stripes', '--tile', '--speed', '30',
      '--background-color', 'Navy', '--stripe-color1', 'Yellow'],
  },
  {
    name: 'flowing clouds',
    args: ['--animation', 'flowing-clouds', '--seed', '7', '--width', '60', '--height', '50',
      '--speed', '30', '--background-color', 'Navy', ...cloudColors],
  },
  {
    name: 'flowing clouds with a cut pattern',
    args: ['--animation', 'flowing-clouds', '--seed', '7', '--width', '60', '--height', '50',
      '--speed', '30', '--background-color', 'Navy', ...cloudColors,
      '--cell-pattern', 'rect', '--pattern-border', '6'],
  },
  {
    name: 'dynamic picture',
    args: ['--animation', 'dynamic-picture', '--speed', '30', '--angle', '200',
      '--picture', picture(folder, 'few.png', '40x30'), '--no-dither'],
  },
];

// Every frame of a GIF as a browser composes it, each [r, g, b, a] row by row.
function gifFrames(gif, folder, name) {
  const out = join(folder, `${name}-frames`);
  execFileSync('mkdir', ['-p', out]);
  execFileSync('convert', [gif, '-coalesce', join(out, 'f%04d.png')]);
  return readdirSync(out).sort().map((file) => PNG.sync.read(readFileSync(join(out, file))));
}

function pixelOf(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.data[i], image.data[i + 1], image.data[i + 2], image.data[i + 3]];
}

// What the frames page shows at (x, y) of the table in frame `frame`: the frame tiled from the
// table's corner, the cell colour where it is transparent, the cell pattern file over it.
function framesPagePixel(frame, pattern, cellColor, x, y) {
  if (pattern) {
    const over = pixelOf(pattern, x % pattern.width, y % pattern.height);
    if (over[3] > 127) return over.slice(0, 3);
  }
  const shown = pixelOf(frame, x % frame.width, y % frame.height);
  return shown[3] > 127 ? shown.slice(0, 3) : cellColor;
}

// The page's animations paused at `time` milliseconds, once the browser has drawn them there.
async function pauseAt(page, time) {
  await page.evaluate(async (t) => {
    for (const animation of document.getAnimations()) {
      animation.pause();
      animation.currentTime = t;
    }
    await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
  }, time);
}

async function tablePixels(page) {
  const shot = PNG.sync.read(await page.screenshot({
    type: 'png',
    clip: { x: bodyMargin, y: bodyMargin, width: table.width, height: table.height },
  }));
  return shot;
}

describe('CSS motion in the browser', () => {
  const suite = useBrowser();

  for (const { name } of cases('')) {
    test(`${name}: every frame exact at its start time`, async () => {
      const { args } = cases(suite.folder).find((c) => c.name === name);
      const slug = name.replaceAll(' ', '-');
      const frames = writeFileSet([...tableArgs, ...args, join(suite.folder, `${slug}-frames`)]);
      const moved = writeFileSet([...tableArgs, ...args, '--motion', 'css',
        join(suite.folder, `${slug}-css`)]);
      assert.equal(moved.animation.cssMotion.offsets, frames.animation.frames);
      assert.equal(moved.animation.cssMotion.timing, 'steps');
      // A cut pattern comes as the file laid over the table; the frames are compared under the
      // same file.
      const cut = args.includes('--cell-pattern');
      assert.equal(Boolean(moved.cellPatternNote), cut);
      const reference = cut
        ? writeFileSet([...tableArgs, ...args, '--cell-file', join(suite.folder, `${slug}-file`)])
        : frames;
      const expectedFrames = gifFrames(reference.animation.path, suite.folder, slug);
      assert.equal(expectedFrames.length, frames.animation.frames);
      const pattern = cut ? gifFrames(moved.cellPattern, suite.folder, `${slug}-cell`)[0] : null;
      const cellColor = colorOf('#ffffff');

      const page = await openPage(suite.browser, moved.page);
      const frameTime = moved.animation.cssMotion.frameMilliseconds;
      for (let k = 0; k < expectedFrames.length; k++) {
        await pauseAt(page, k * frameTime);
        const shown = await tablePixels(page);
        let differing = 0;
        let first = '';
        for (let y = 0; y < table.height; y++) {
          for (let x = 0; x < table.width; x++) {
            const want = framesPagePixel(expectedFrames[k], pattern, cellColor, x, y);
            const got = pixelOf(shown, x, y).slice(0, 3);
            if (want.some((c, i) => c !== got[i])) {
              if (differing++ === 0) first = `(${x}, ${y}) is ${hex(got)}, not ${hex(want)}`;
            }
          }
        }
        assert.equal(differing, 0, `${name}, frame ${k}: ${differing} pixels differ; ${first}`);
      }
      await page.close();
    });
  }

  test('a picture of many colours comes as a PNG and moves exactly', async () => {
    const source = join(suite.folder, 'many.png');
    execFileSync('convert', ['-size', '64x48', 'plasma:red-blue', '-seed', '3', source]);
    const moved = writeFileSet([...tableArgs, '--animation', 'dynamic-picture', '--speed', '30',
      '--picture', source, '--motion', 'css', join(suite.folder, 'many-css')]);
    assert.ok(moved.animation.path.endsWith('.png'), moved.animation.path);
    const picturePixels = PNG.sync.read(readFileSync(moved.animation.path));
    const offsets = [...readFileSync(moved.page, 'latin1')
      .matchAll(/([0-9.]+)% \{ background-position: (-?[0-9]+)px (-?[0-9]+)px; \}/g)]
      .map((m) => [Number(m[2]), Number(m[3])]);
    assert.equal(offsets.length, moved.animation.frames + 1);
    const page = await openPage(suite.browser, moved.page);
    const { width, height } = picturePixels;
    for (let k = 0; k < moved.animation.frames; k += 7) {
      await pauseAt(page, k * moved.animation.cssMotion.frameMilliseconds);
      const shown = await tablePixels(page);
      const [px, py] = offsets[k];
      let differing = 0;
      for (let y = 0; y < table.height; y++) {
        for (let x = 0; x < table.width; x++) {
          const sx = (((x - px) % width) + width) % width;
          const sy = (((y - py) % height) + height) % height;
          const want = pixelOf(picturePixels, sx, sy);
          const got = pixelOf(shown, x, y);
          if (want.slice(0, 3).some((c, i) => c !== got[i])) differing++;
        }
      }
      assert.equal(differing, 0, `frame ${k}: ${differing} pixels differ`);
    }
    await page.close();
  });

  test('smooth timing slides the picture between the frames', async () => {
    const moved = writeFileSet([...tableArgs, ...cases(suite.folder)[1].args, '--motion', 'css',
      '--motion-timing', 'smooth', join(suite.folder, 'smooth')]);
    assert.equal(moved.animation.cssMotion.timing, 'smooth');
    const page = await openPage(suite.browser, moved.page);
    const positions = [];
    for (const t of [0, 50, 100, 150]) {
      await pauseAt(page, t);
      positions.push(await page.evaluate(() => getComputedStyle(document.querySelector(
        'table.plaxon-motion')).backgroundPosition));
    }
    // Halfway through a frame the picture stands between two frames' offsets.
    assert.equal(new Set(positions).size, positions.length, positions.join(' | '));
    await page.close();
  });
});
