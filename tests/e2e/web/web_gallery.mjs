// The gallery beside the web page (make gallery) in a real headless browser:
// every one of its 180 pictures loads, shown at 4:3; a link opens the web page
// on the figure its picture shows; and the page's Save SVG control saves what a
// headless run's --svg writes for the same figure.
//
// Environment: as harness.mjs.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { sleep, startHarness } from './harness.mjs';

const h = await startHarness('web_gallery');
const { fail, step, openPage, waitForState, comparePicture, differingPngs, download, dataDir, work } = h;
let failure;

try {
  {
    const page = await openPage('gallery.html', { width: 1200, height: 900 });
    await page.waitForSelector('figure img');
    // Lazy pictures load as they come into view: scroll through the page.
    await page.evaluate(async () => {
      for (let y = 0; y <= document.body.scrollHeight; y += 400) {
        window.scrollTo(0, y);
        await new Promise((resolve) => setTimeout(resolve, 30));
      }
    });
    const loaded = await page.waitForFunction(() => {
      const images = [...document.querySelectorAll('figure img')];
      return images.length === 180 && images.every((i) => i.complete && i.naturalWidth === 320 &&
        i.naturalHeight === 200);
    }, { timeout: 20000, polling: 100 }).then(() => true, () => false);
    const report = await page.evaluate(() => {
      const images = [...document.querySelectorAll('figure img')];
      const lazy = images.filter((i) => i.loading === 'lazy').length;
      const bad = images.filter((i) => !(i.complete && i.naturalWidth === 320)).map((i) => i.src);
      const box = images[0].getBoundingClientRect();
      const links = images.map((i) => i.closest('a').getAttribute('href'));
      return { count: images.length, lazy, bad, ratio: box.width / box.height, links };
    });
    if (!loaded || report.count !== 180) {
      fail(`the gallery shows ${report.count} pictures; not loaded: ${report.bad.slice(0, 5).join(', ')}`);
    } else {
      step(`all ${report.count} pictures load (${report.lazy} of them lazily)`);
    }
    if (Math.abs(report.ratio - 4 / 3) > 0.02) fail(`a picture is shown at ${report.ratio.toFixed(3)}, not 4:3`);
    else step('the pictures are shown at 4:3');
    const distinct = new Set(report.links);
    if (distinct.size !== 180) fail(`the 180 pictures have ${distinct.size} distinct links`);
    await page.close();

    // A few links, each against the picture it stands on: the page stopped at
    // the end of the draw pass holds the same pixels.
    for (const index of [0, 59, 97, 179]) {
      const link = report.links[index];
      const match = /start-time=(\d\d:\d\d:\d\d)&kind=([123])&figure=1$/.exec(link);
      if (!match) {
        fail(`link ${index} is ${link}`);
        continue;
      }
      const [, time, kind] = match;
      const picture = path.join(process.env.PAGE_DIR, 'gallery', `kind${kind}-${time.slice(6)}.png`);
      const pictureUrl = 'data:image/png;base64,' + fs.readFileSync(picture).toString('base64');
      // A figure's polls count from its first step: 361 end its draw pass.
      const linked = await openPage(`${link}&polls=361&scale=1`);
      if (await waitForState(linked, 'stopped', `link ${link}`)) {
        const differing = await comparePicture(linked, pictureUrl);
        if (differing !== 0) fail(`link ${link}: the canvas differs from its picture (${differing})`);
        else step(`link ${link}: the web page draws the figure its picture shows`);
      }
      await linked.close();
    }
  }

  {
    // The web page links to the gallery, now that there is one.
    const page = await openPage('', { width: 1000, height: 800 });
    const href = await page.waitForFunction(() => {
      const a = [...document.querySelectorAll('a')].find((l) => /gallery\.html$/.test(l.getAttribute('href') || ''));
      return a && a.getBoundingClientRect().width > 0 ? a.getAttribute('href') : '';
    }, { timeout: 10000, polling: 100 }).then((handle) => handle.jsonValue(), () => '');
    if (!href) fail('the web page has no link to the gallery');
    else step('the web page links to the gallery');
    await page.close();
  }

  if (h.isFirefox) step('Save PNG at output-scale: left to the chromium run');
  else {
    // output-scale in the address: Save PNG saves what --output-scale writes;
    // 0 is the screen's own 320 x 200.
    for (const [scale, size] of [[2, '640 x 480'], [0, '320 x 200']]) {
      const what = `Save PNG at output-scale ${scale}`;
      const page = await openPage(`?start-time=12:00:37&key=0:2&polls=362&output-scale=${scale}`,
        { width: 1000, height: 800 });
      if (await waitForState(page, 'stopped', what)) {
        const { folder: downloads, saved } = await download(page, '#save', `downloads-png-${scale}`, '.png');
        const native = path.join(work, `native-scaled-${scale}.png`);
        execFileSync(process.env.LINEFIGS_BIN, ['--backend', 'headless', '-C', dataDir, '--start-time',
          '12:00:37', '--key', '0:2', '--polls', '362', '--output-scale', String(scale), '--screenshot', native]);
        if (saved.length !== 1) {
          fail(`${what}: the downloads are ${JSON.stringify(fs.readdirSync(downloads))}`);
        } else {
          const dataUrl = (file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
          const same = await differingPngs(page, dataUrl(path.join(downloads, saved[0])), dataUrl(native));
          if (same !== '') fail(`${what}: not the native --output-scale ${scale} screenshot (${same})`);
          else step(`${what}: the ${size} picture --output-scale ${scale} writes`);
        }
      }
      await page.close();
    }
  }

  if (h.isFirefox) step('Save SVG: left to the chromium run');
  else {
    // Save SVG on a stopped figure: the file a headless run writes with --svg.
    const polls = 362 + 400 + 100;  // half-way through an erase pass
    const page = await openPage(`?start-time=12:00:37&key=0:3&polls=${polls}`, { width: 1000, height: 800 });
    if (await waitForState(page, 'stopped', 'Save SVG: the stopped figure')) {
      const { folder: downloads, saved } = await download(page, '#save-svg', 'downloads', '.svg');
      const native = path.join(work, 'native.svg');
      execFileSync(process.env.LINEFIGS_BIN, ['--backend', 'headless', '-C', dataDir, '--start-time',
        '12:00:37', '--key', '0:3', '--polls', String(polls), '--svg', native]);
      if (saved.length !== 1 || !/^linefigs-\d{8}-\d{6}\.svg$/.test(saved[0])) {
        fail(`Save SVG: the downloads are ${JSON.stringify(fs.readdirSync(downloads))}`);
      } else if (!fs.readFileSync(path.join(downloads, saved[0])).equals(fs.readFileSync(native))) {
        fail('Save SVG: the saved file is not what the native program writes with --svg');
      } else {
        step(`Save SVG: ${saved[0]} is what --svg writes, ${fs.statSync(native).size} bytes`);
      }
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
