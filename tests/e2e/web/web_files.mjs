// The web page given files larger than it could hold, in chromium: a
// coordinate file of several GB (sparse) through the file input and through
// data= is read only as far as loading goes, in bounded memory, and the page
// goes on; a file that cannot load, and a fault in the page's program, are
// said in plain words with a way to start again.
//
// Environment: as harness.mjs.
import fs from 'node:fs';
import path from 'node:path';
import { keyParams, sleep, startHarness, startTime } from './harness.mjs';

const h = await startHarness('web_files');
const { fail, step, openPage, waitForState, expectPicture, nativeShot, reportText, dataDir, work } = h;
let failure;

// The bundled records, then nothing but a hole to several GB.
const bigDir = path.join(work, 'big');
const zerosDir = path.join(work, 'zeros');
const bigSize = 5 * 2 ** 30;
fs.mkdirSync(bigDir, { recursive: true });
fs.mkdirSync(zerosDir, { recursive: true });
fs.copyFileSync(path.join(dataDir, 'str4.DAT'), path.join(bigDir, 'str4.DAT'));
fs.truncateSync(path.join(bigDir, 'str4.DAT'), bigSize);
// Only NUL bytes: one item that never ends, read to the end of the file.
fs.writeFileSync(path.join(zerosDir, 'str4.DAT'), '');
fs.truncateSync(path.join(zerosDir, 'str4.DAT'), 48 * 2 ** 20);

// The page's memory: the JS heap in use and the program's WebAssembly memory.
async function memoryOf(page) {
  // The page's load event can come before its WebAssembly memory exists.
  await page.waitForFunction(() => typeof HEAPU8 !== 'undefined', { timeout: 20000, polling: 50 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  await cdp.detach();
  const heap = metrics.find((m) => m.name === 'JSHeapUsedSize').value;
  const wasm = await page.evaluate(() => HEAPU8.length);
  return { heap, wasm };
}
const mb = (bytes) => `${(bytes / 2 ** 20).toFixed(1)} MB`;
const keys = ['0:3'];
const query = `?scale=1&start-time=${startTime}&polls=362&${keyParams(keys)}`;

try {
  const figure = nativeShot(bigDir, ['--key', '0:3', '--polls', '362']);
  for (const how of ['the file input', 'data=']) {
    const what = `a ${bigSize / 2 ** 30} GB file through ${how}`;
    const page = await openPage(how === 'data=' ? `${query}&data=fixtures/big/str4.DAT` : query);
    const before = await memoryOf(page);
    if (how === 'the file input') {
      await waitForState(page, 'stopped', `${what}: the first run`);
      await (await page.$('#file')).uploadFile(path.join(bigDir, 'str4.DAT'));
      await page.waitForFunction(() => document.documentElement.dataset.state !== 'stopped', { timeout: 5000 })
        .catch(() => {});
    }
    if (await waitForState(page, 'stopped', what)) {
      await expectPicture(page, figure, `${what}: the first TriAng figure`);
      const after = await memoryOf(page);
      // Read whole, the file would take GBs; read in pieces, the page grows by a few MB.
      if (after.wasm !== before.wasm || after.heap > before.heap + 64 * 2 ** 20) {
        fail(`${what}: memory went from ${mb(before.heap)} JS heap, ${mb(before.wasm)} wasm ` +
          `to ${mb(after.heap)}, ${mb(after.wasm)}`);
      } else {
        step(`${what}: JS heap ${mb(before.heap)} before, ${mb(after.heap)} after; wasm memory ${mb(after.wasm)} throughout`);
      }
    }
    if (page.errors.length) fail(`${what}: page errors: ${page.errors.join('; ')}`);
    await page.close();
  }

  // A file that does not load: the report, in the page's words too, and Start again.
  {
    const page = await openPage(`?start-time=${startTime}&data=fixtures/zeros/str4.DAT`, { width: 800, height: 600 });
    if (await waitForState(page, 'error', 'a 48 MB file of NUL bytes', 60000)) {
      await expectPicture(page, nativeShot(zerosDir, []), 'a 48 MB file of NUL bytes: the report');
      const text = await reportText(page);
      const again = await page.evaluate(() => {
        const button = document.getElementById('again');
        return button.offsetParent !== null ? button.textContent : '';
      });
      if (!/Input past end/.test(text) || again !== 'Start again') {
        fail(`a 48 MB file of NUL bytes: the page says "${text}", its button "${again}"`);
      } else step(`a 48 MB file of NUL bytes: the page says "${text}" beside "${again}"`);
      // Every state the page passes through from here.
      await page.evaluate(() => {
        window.linefigsStates = [];
        new MutationObserver(() => window.linefigsStates.push(document.documentElement.dataset.state))
          .observe(document.documentElement, { attributes: true, attributeFilter: ['data-state'] });
      });
      await page.click('#again');
      await page.waitForFunction(() => window.linefigsStates.includes('drawing'), { timeout: 5000 })
        .catch(() => fail('Start again after the report: no new run began'));
      if (await waitForState(page, 'error', 'Start again: the same file read again', 60000)) {
        step(`Start again: the page went through ${[...new Set(await page.evaluate(() => window.linefigsStates))].join(', ')}`);
      }
    }
    await page.close();
  }

  // Whatever stops the page's program, the page says so and can start again.
  {
    const page = await openPage(`?start-time=${startTime}`, { width: 800, height: 600 });
    await waitForState(page, 'waiting', 'a fault: start');
    await page.evaluate(() => { setTimeout(() => abort('a fault made by the test'), 0); });
    if (await waitForState(page, 'failed', 'a fault in the page\'s program')) {
      const text = await page.evaluate(() => document.getElementById('notice').innerText);
      if (!/stopped/.test(text) || !/Start again/.test(text)) fail(`a fault: the page says "${text}"`);
      else step(`a fault: the page says "${text.replace(/\s+/g, ' ')}"`);
      await page.click('#again');
      await sleep(500);
      if (await waitForState(page, 'waiting', 'a fault: Start again loads the page again')) {
        step('a fault: Start again brings the menu back');
      }
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
