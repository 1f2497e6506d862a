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
const { fail, step, openPage, waitForState, comparePicture, differingPngs, download, pngText, dataDir, work } = h;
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

  // The native program run in a folder of its own (so that its file's name,
  // which the file's text holds, can be the page's).
  const native = (folder, args) => {
    fs.mkdirSync(folder, { recursive: true });
    execFileSync(process.env.LINEFIGS_BIN, ['--backend', 'headless', ...args], { cwd: folder });
  };
  // The words of a stored command line, run natively where the bundled data
  // is found beside the program; false when they are not such a command.
  const runAgain = (folder, command) => {
    if (!command.startsWith('linefigs --backend headless ') || /['"\\$`]/.test(command)) return false;
    native(folder, command.split(' ').slice(3));
    return true;
  };

  if (h.isFirefox) step('Save PNG at output-scale: left to the chromium run');
  else {
    // output-scale in the address: Save PNG saves what --output-scale writes;
    // 0 is the screen's own 320 x 200. It carries the native PNG's text, and
    // the command line it holds draws the same picture.
    for (const [scale, size] of [[2, '640 x 480'], [0, '320 x 200']]) {
      const what = `Save PNG at output-scale ${scale}`;
      const page = await openPage(`?start-time=12:00:37&key=0:2&polls=362&output-scale=${scale}`,
        { width: 1000, height: 800 });
      if (await waitForState(page, 'stopped', what)) {
        const { folder: downloads, saved } = await download(page, '#save', `downloads-png-${scale}`, '.png');
        if (saved.length !== 1) {
          fail(`${what}: the downloads are ${JSON.stringify(fs.readdirSync(downloads))}`);
        } else {
          const pagePng = path.join(downloads, saved[0]);
          const nativePng = path.join(work, `native-png-${scale}`, saved[0]);
          native(path.dirname(nativePng), ['-C', dataDir, '--start-time', '12:00:37', '--key', '0:2',
            '--polls', '362', '--output-scale', String(scale), '--screenshot', saved[0]]);
          const dataUrl = (file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
          const same = await differingPngs(page, dataUrl(pagePng), dataUrl(nativePng));
          if (same !== '') fail(`${what}: not the native --output-scale ${scale} screenshot (${same})`);
          else step(`${what}: the ${size} picture --output-scale ${scale} writes`);

          const [ours, theirs] = [pngText(fs.readFileSync(pagePng)), pngText(fs.readFileSync(nativePng))];
          const keywords = ['Title', 'Description', 'Software', 'Command line'];
          if (ours.bad || theirs.bad) {
            fail(`${what}: the page's PNG: ${ours.bad || 'fine'}; the native one: ${theirs.bad || 'fine'}`);
          } else if (JSON.stringify(ours.text) !== JSON.stringify(theirs.text) ||
                     !keywords.every((k) => ours.text[k])) {
            fail(`${what}: the text chunks are ${JSON.stringify(ours.text)}, the native PNG's ${JSON.stringify(theirs.text)}`);
          } else {
            step(`${what}: the native PNG's text chunks, "${ours.text['Command line']}"`);
          }
          const again = path.join(work, `png-again-${scale}`);
          const command = ours.text['Command line'] || '';
          if (!runAgain(again, command)) {
            fail(`${what}: the stored command line is "${command}"`);
          } else {
            const drawn = await differingPngs(page, dataUrl(pagePng), dataUrl(path.join(again, saved[0])));
            if (drawn !== '') fail(`${what}: its command line draws another picture (${drawn})`);
            else step(`${what}: its command line, run natively, draws the same pixels`);
          }
        }
      }
      await page.close();
    }
  }

  if (h.isFirefox) step('Save SVG: left to the chromium run');
  else {
    // Save SVG on a stopped figure: the file a headless run writes with --svg
    // under the same name, of the bundled data and of a file of one's own,
    // which it names with its SHA-256.
    const polls = 362 + 400 + 100;  // half-way through an erase pass
    const ownDir = path.join(work, 'own');
    fs.mkdirSync(ownDir, { recursive: true });
    const own = path.join(ownDir, 'own data.dat');
    fs.writeFileSync(own, Buffer.concat([fs.readFileSync(path.join(dataDir, 'str4.DAT')), Buffer.from('\n')]));
    const page = await openPage(`?start-time=12:00:37&key=0:3&polls=${polls}`, { width: 1000, height: 800 });
    for (const [label, data] of [['the bundled data', ['-C', dataDir]], ['own data.dat', ['--data', own]]]) {
      const what = `Save SVG of ${label}`;
      if (data[0] === '--data') {
        // Marked, so that only the run on the file can be the stopped figure.
        await page.evaluate(() => { document.documentElement.dataset.state = 'opening'; });
        await (await page.$('#file')).uploadFile(own);
        await page.waitForFunction(() => document.getElementById('status').textContent === 'Data: own data.dat' &&
          Module.linefigsPage.ownDigest !== '', { timeout: 20000, polling: 50 }).catch(() => {});
      }
      if (!(await waitForState(page, 'stopped', `${what}: the stopped figure`))) continue;
      const { folder: downloads, saved } = await download(page, '#save-svg', `downloads-svg-${data[0]}`, '.svg');
      if (saved.length !== 1 || !/^linefigs-\d{8}-\d{6}\.svg$/.test(saved[0])) {
        fail(`${what}: the downloads are ${JSON.stringify(fs.readdirSync(downloads))}`);
        continue;
      }
      const nativeSvg = path.join(work, `native-svg-${data[0]}`, saved[0]);
      native(path.dirname(nativeSvg), [...data, '--start-time', '12:00:37', '--key', '0:3', '--polls',
        String(polls), '--svg', saved[0]]);
      const text = fs.readFileSync(path.join(downloads, saved[0]), 'utf8');
      if (!fs.readFileSync(path.join(downloads, saved[0])).equals(fs.readFileSync(nativeSvg))) {
        fail(`${what}: the saved file is not what the native program writes with --svg; its description: ` +
          (/<desc>[^<]*<\/desc>/.exec(text) || ['none'])[0]);
      } else {
        step(`${what}: ${saved[0]} is what --svg writes, ${fs.statSync(nativeSvg).size} bytes`);
      }
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
