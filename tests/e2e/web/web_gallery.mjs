// The gallery beside the web page (make gallery) in a real headless browser:
// every one of its 180 pictures loads, shown at 4:3; a link opens the web page
// on the figure its picture shows; and the page's Save SVG control saves what a
// headless run's --svg writes for the same figure.
//
// Environment: as harness.mjs.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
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
    // under the same name, of the bundled data, of a file of one's own and of
    // one fetched with data=, which both name with its SHA-256 as --data does
    // (data='s by the last part of its address). Save PNG of the data= run
    // carries the native PNG's text.
    const polls = 362 + 400 + 100;  // half-way through an erase pass
    const ownDir = path.join(work, 'own');
    fs.mkdirSync(ownDir, { recursive: true });
    const own = path.join(ownDir, 'own data.dat');
    fs.writeFileSync(own, Buffer.concat([fs.readFileSync(path.join(dataDir, 'str4.DAT')), Buffer.from('\n')]));
    const fetched = path.join(ownDir, 'heart.dat');
    fs.copyFileSync(own, fetched);
    const sha256 = createHash('sha256').update(fs.readFileSync(fetched)).digest('hex');
    const query = `?start-time=12:00:37&key=0:3&polls=${polls}`;
    const rows = [
      { label: 'the bundled data', data: ['-C', dataDir] },
      { label: 'own data.dat', data: ['--data', own], upload: own },
      { label: 'heart.dat of data=', data: ['--data', fetched, '--output-scale', '2'],
        address: `${query}&data=fixtures/own/heart.dat&output-scale=2` },
    ];
    let page = await openPage(query, { width: 1000, height: 800 });
    for (const [index, { label, data, upload, address }] of rows.entries()) {
      const what = `Save SVG of ${label}`;
      if (upload) {
        // Marked, so that only the run on the file can be the stopped figure.
        await page.evaluate(() => { document.documentElement.dataset.state = 'opening'; });
        await (await page.$('#file')).uploadFile(upload);
        await page.waitForFunction((name) => document.getElementById('status').textContent === `Data: ${name}` &&
          Module.linefigsPage.ownDigest !== '', { timeout: 20000, polling: 50 }, path.basename(upload)).catch(() => {});
      }
      if (address) {
        await page.close();
        page = await openPage(address, { width: 1000, height: 800 });
        await page.waitForFunction(() => Module.linefigsPage.dataDigest !== '', { timeout: 20000, polling: 50 })
          .catch(() => fail(`${what}: the page never had the file's digest`));
      }
      if (!(await waitForState(page, 'stopped', `${what}: the stopped figure`))) continue;
      const { folder: downloads, saved } = await download(page, '#save-svg', `downloads-svg-${index}`, '.svg');
      if (saved.length !== 1 || !/^linefigs-\d{8}-\d{6}\.svg$/.test(saved[0])) {
        fail(`${what}: the downloads are ${JSON.stringify(fs.readdirSync(downloads))}`);
        continue;
      }
      const nativeRun = (folder, option, file) => native(folder, [...data, '--start-time', '12:00:37', '--key', '0:3',
        '--polls', String(polls), option, file]);
      const nativeSvg = path.join(work, `native-svg-${index}`, saved[0]);
      nativeRun(path.dirname(nativeSvg), '--svg', saved[0]);
      const text = fs.readFileSync(path.join(downloads, saved[0]), 'utf8');
      const description = (/<desc>[^<]*<\/desc>/.exec(text) || ['none'])[0];
      if (!fs.readFileSync(path.join(downloads, saved[0])).equals(fs.readFileSync(nativeSvg))) {
        fail(`${what}: the saved file is not what the native program writes with --svg; its description: ${description}`);
      } else {
        step(`${what}: ${saved[0]} is what --svg writes, ${fs.statSync(nativeSvg).size} bytes`);
      }
      if (!address) continue;

      // The same digest as the file's own, not merely the same as another run's.
      if (!description.includes(`Data: heart.dat, SHA-256 ${sha256}.`)) {
        fail(`Save SVG of ${label}: the description is ${description}, not of heart.dat's SHA-256 ${sha256}`);
      }
      const png = await download(page, '#save', 'downloads-png-data', '.png');
      if (png.saved.length !== 1) {
        fail(`Save PNG of ${label}: the downloads are ${JSON.stringify(fs.readdirSync(png.folder))}`);
      } else {
        const nativePng = path.join(work, `native-png-${index}`, png.saved[0]);
        nativeRun(path.dirname(nativePng), '--screenshot', png.saved[0]);
        const ours = pngText(fs.readFileSync(path.join(png.folder, png.saved[0])));
        const theirs = pngText(fs.readFileSync(nativePng));
        if (ours.bad || theirs.bad || JSON.stringify(ours.text) !== JSON.stringify(theirs.text)) {
          fail(`Save PNG of ${label}: the text chunks are ${ours.bad || JSON.stringify(ours.text)}, ` +
            `the native PNG's ${theirs.bad || JSON.stringify(theirs.text)}`);
        } else step(`Save PNG of ${label}: the native PNG's text chunks, "${ours.text.Description}"`);
      }
      // The figure's name and the Link are as before: data= goes along as
      // the address gave it, and the command names the file by its name.
      await page.click('#link');
      const linked = await page.waitForFunction(() => / The command: /.test(document.getElementById('status').textContent) &&
        document.getElementById('link').dataset.link, { timeout: 20000, polling: 50 })
        .then(() => page.evaluate(() => ({
          link: document.getElementById('link').dataset.link,
          said: document.getElementById('status').textContent,
          figure: document.getElementById('figure').textContent,
        })), () => null);
      const command = 'linefigs --start-time 12:00:37 --kind 3 --figure 1 --data heart.dat';
      if (!linked || new URL(linked.link).searchParams.get('data') !== 'fixtures/own/heart.dat' ||
          !linked.said.endsWith(`The command: ${command}`) || linked.figure !== 'TriAng figure 1') {
        fail(`Link of ${label}: ${JSON.stringify(linked)}`);
      } else step(`Link of ${label}: ${linked.link.replace(h.origin, '')}, "${command}"`);
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
