// The web page in a real headless browser: its canvas must hold exactly the
// pixels of the native headless program's screenshot for the same data,
// start time and keys. Runs in chromium, and in Firefox (BROWSER_NAME=firefox)
// without what only the DevTools protocol offers.
//
// Environment: as harness.mjs.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { keyArgs, keyParams, sleep, startHarness, startTime } from './harness.mjs';

const h = await startHarness(process.env.BROWSER_NAME === 'firefox' ? 'web_firefox' : 'web_chromium');
const { fail, step, openPage, waitForState, stateOf, expectPicture, comparePicture, comparePictureOnShow,
  canvasPixels, differingPngs, download, statusText, reportText, nativeShot, browser, dataDir, work } = h;
let failure;

try {
  // --- Scripted runs: the polls and keys of a headless run, given in the address.
  const scripted = [
    ['the menu', [], 0],
    ['the first complete Line figure', ['0:1'], 362],
    ['the first complete Angle figure', ['0:2'], 362],
    ['the first complete TriAng figure', ['0:3'], 362],
    ['a freeze in a Line figure', ['0:1', '100:space'], 300],
    ['Esc back to the menu from a TriAng figure', ['0:3', '200:esc'], 205],
    ['a second figure after a trip to the menu', ['0:2', '100:esc', '101:1'], 463],
  ];
  for (const [what, keys, polls] of scripted) {
    const page = await openPage(`?scale=1&start-time=${startTime}&polls=${polls}&${keyParams(keys)}`);
    if (await waitForState(page, 'stopped', what)) {
      await expectPicture(page, nativeShot(dataDir, [...keyArgs(keys), '--polls', String(polls)]), what);
    }
    await page.close();
  }

  // --- Real key presses at the default pace.
  {
    const page = await openPage(`?scale=1&start-time=${startTime}`);
    if (await waitForState(page, 'waiting', 'start')) {
      const menu = nativeShot(dataDir, ['--polls', '0']);
      await expectPicture(page, menu, 'real keys: the menu');

      await page.keyboard.press('1');
      await waitForState(page, 'drawing', 'real keys: 1 at the menu');
      await sleep(1500);
      await page.keyboard.press(' ');
      await waitForState(page, 'waiting', 'real keys: space while drawing');
      const frozenA = await canvasPixels(page);
      await sleep(1000);
      const frozenB = await canvasPixels(page);
      if (frozenA !== frozenB) fail('real keys: two captures of a freeze a second apart differ');
      else step('real keys: the picture stands still while frozen');
      if ((await comparePicture(page, menu)) === 0) fail('real keys: 1 drew nothing before the freeze');

      await page.keyboard.press('Escape');  // ignored while frozen
      await sleep(300);
      if ((await canvasPixels(page)) !== frozenB) fail('real keys: Esc while frozen changed the picture');
      await page.keyboard.press(' ');
      await waitForState(page, 'drawing', 'real keys: space again');
      await sleep(500);
      if ((await canvasPixels(page)) === frozenB) fail('real keys: drawing did not go on after the second space');

      await page.keyboard.press('Escape');
      await waitForState(page, 'waiting', 'real keys: Esc while drawing');
      await expectPicture(page, nativeShot(dataDir, ['--key', '0:1', '--key', '5:esc', '--polls', '7']),
        'real keys: Esc back to the menu');

      await page.keyboard.down('Control');
      await page.keyboard.press('c');
      await page.keyboard.up('Control');
      await sleep(200);
      if ((await stateOf(page)) !== 'waiting') fail('real keys: Ctrl+C at the menu did more than a break request');

      await page.keyboard.press('Escape');
      if (await waitForState(page, 'ended', 'real keys: Esc at the menu')) {
        step(`real keys: Esc at the menu ends the program; the page says "${await statusText(page)}"`);
        const blank = await page.evaluate(() => {
          const c = document.getElementById('picture');
          return c.getContext('2d').getImageData(0, 0, c.width, c.height).data.every((v, i) => i % 4 === 3 || v === 0);
        });
        if (!blank) fail('real keys: the ended program left a picture on the canvas');
        await page.keyboard.press('Enter');
        if (await waitForState(page, 'waiting', 'real keys: Enter after the end')) {
          await expectPicture(page, menu, 'real keys: Enter starts again at the menu');
        }
        // The other two kinds, each left with Esc while its first figure draws.
        await page.keyboard.press('3');
        await waitForState(page, 'drawing', 'real keys: 3 at the menu');
        await sleep(500);
        await page.keyboard.press('Escape');
        await waitForState(page, 'waiting', 'real keys: Esc in a TriAng figure');
        await expectPicture(page, nativeShot(dataDir, ['--key', '0:3', '--key', '5:esc', '--polls', '7']),
          'real keys: 3, then Esc back to the menu');
        await page.keyboard.press('2');
        await waitForState(page, 'drawing', 'real keys: 2 at the menu');
        await sleep(500);
        await page.keyboard.press('Escape');
        await waitForState(page, 'waiting', 'real keys: Esc in an Angle figure');
        await expectPicture(page, nativeShot(dataDir,
          ['--key', '0:3', '--key', '5:esc', '--key', '6:2', '--key', '10:esc', '--polls', '12']),
        'real keys: 2, then Esc back to the menu');

        await page.keyboard.press('Escape');
        await waitForState(page, 'ended', 'real keys: Esc at the menu again');
        await page.click('#stage');
        await waitForState(page, 'waiting', 'real keys: a click after the end');
      }
    }
    if (page.errors.length) fail(`real keys: page errors: ${page.errors.join('; ')}`);
    await page.close();
  }

  // --- Data: a missing file, a bad one from the picker, a good one dropped on the page.
  const emptyDir = path.join(work, 'empty');
  const badDir = path.join(work, 'bad');
  const curveDir = path.join(work, 'curve');
  for (const dir of [emptyDir, badDir, curveDir]) fs.mkdirSync(dir, { recursive: true });
  const badText = '1,2,3,4\r\n5,6,7\r\n';
  fs.writeFileSync(path.join(badDir, 'str4.DAT'), badText);
  let curve = '';
  for (let i = 0; i < 360; i += 1) {
    const a = (i * Math.PI) / 180;
    curve += `${Math.trunc(160 + 150 * Math.cos(a))},${Math.trunc(160 + 110 * Math.sin(2 * a))},` +
      `${Math.trunc(100 + 90 * Math.sin(a))},${Math.trunc(100 + 85 * Math.cos(3 * a))}\r\n`;
  }
  fs.writeFileSync(path.join(curveDir, 'str4.DAT'), curve);
  {
    const page = await openPage(`?scale=1&start-time=${startTime}&data=fixtures/none/str4.DAT`);
    if (await waitForState(page, 'error', 'a missing data file')) {
      await expectPicture(page, nativeShot(emptyDir, []), 'a missing data file: the report');
      const text = await reportText(page);
      if (!/File not found/.test(text) || !/could not fetch fixtures\/none\/str4\.DAT: 404/.test(text)) {
        fail(`a missing data file: the page says "${text}"`);
      } else step(`a missing data file: the page says "${text}"`);
    }
    await page.close();
  }
  {
    const page = await openPage(`?scale=1&start-time=${startTime}`);
    await waitForState(page, 'waiting', 'the picker: start');
    const input = await page.$('#file');
    await input.uploadFile(path.join(badDir, 'str4.DAT'));
    if (await waitForState(page, 'error', 'a bad file from the picker')) {
      await expectPicture(page, nativeShot(badDir, []), 'a bad file from the picker: the report');
      const text = await reportText(page);
      if (!/Input past end/.test(text)) fail(`a bad file from the picker: the page says "${text}"`);
      else step(`a bad file from the picker: the page says "${text}"`);
    }
    await page.close();
  }
  {
    const keys = ['0:1'];
    const page = await openPage(`?scale=1&start-time=${startTime}&polls=362&${keyParams(keys)}`);
    await waitForState(page, 'stopped', 'dropping a file: the first run');
    await page.evaluate((text) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], 'curve.dat'));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, curve);
    // The run on the dropped file is the address's script again.
    await page.waitForFunction(() => document.documentElement.dataset.state !== 'stopped', { timeout: 5000 })
      .catch(() => {});
    if (await waitForState(page, 'stopped', 'a dropped file')) {
      await expectPicture(page, nativeShot(curveDir, [...keyArgs(keys), '--polls', '362']),
        'a dropped file: the program started again on it');
    }
    await page.close();
  }

  // --- Presentation: 4:3 centred in the border colour, following the page; the PNG button.
  {
    const page = await openPage(`?start-time=${startTime}`, { width: 1000, height: 800 });
    await waitForState(page, 'waiting', 'presentation: start');
    const placement = () => page.evaluate(() => {
      const stage = document.getElementById('stage').getBoundingClientRect();
      const shown = document.getElementById('picture').getBoundingClientRect();
      return {
        ratio: shown.width / shown.height,
        left: shown.left - stage.left, right: stage.right - shown.right,
        top: shown.top - stage.top, bottom: stage.bottom - shown.bottom,
        fills: Math.max(shown.width / stage.width, shown.height / stage.height),
        border: getComputedStyle(document.body).backgroundColor,
      };
    });
    for (const size of [{ width: 1000, height: 800 }, { width: 700, height: 1000 }]) {
      await page.setViewport(size);
      await sleep(200);
      const p = await placement();
      const centred = Math.abs(p.left - p.right) <= 1 && Math.abs(p.top - p.bottom) <= 1;
      if (Math.abs(p.ratio - 4 / 3) > 0.01 || !centred || p.fills < 0.99) {
        fail(`presentation at ${size.width} x ${size.height}: ${JSON.stringify(p)}`);
      } else if (p.border !== 'rgb(85, 85, 255)') {
        fail(`presentation: the border is ${p.border}, not the menu's light blue`);
      } else step(`presentation at ${size.width} x ${size.height}: 4:3, centred, in the border colour`);
    }
    // Drawn step by step on a scaled page, then frozen: the same pixels as the
    // native program's after as many polls.
    await page.keyboard.press('3');
    await waitForState(page, 'drawing', 'presentation: 3 at the menu');
    await sleep(700);
    await page.keyboard.press(' ');
    await waitForState(page, 'waiting', 'presentation: space');
    // The poll that took the space came just before the freeze's first.
    const spacePoll = (await page.evaluate(() => Module._linefigs_waiting_poll())) - 1;
    const frozen = nativeShot(dataDir,
      ['--key', '0:3', '--key', `${spacePoll}:space`, '--polls', String(spacePoll + 2)]);
    await expectPicture(page, frozen, `presentation: a TriAng figure frozen at poll ${spacePoll}`);
    // Scaled by 3 across and 3.6 down, by nearest pixel: sharp blocks of the
    // screen's own colours, each colour covering about its share of the screen.
    const onShow = await comparePictureOnShow(page, frozen);
    if (onShow.foreign > 0 || onShow.shareDifference > 0.01) {
      fail(`presentation: the picture on show is not the screen scaled sharply: ${JSON.stringify(onShow)}`);
    } else step('presentation: the picture on show holds only the screen\'s colours, in its shares');
    const fullscreen = () => page.evaluate(() => document.fullscreenElement !== null);
    await page.keyboard.press('F11');
    await sleep(300);
    if (!(await fullscreen())) fail('F11 does not bring the page to full screen');
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await sleep(300);
    if (await fullscreen()) fail('Alt+Enter does not leave full screen');
    else step('F11 and Alt+Enter toggle full screen');

    // Only the DevTools protocol sets where a headless browser's downloads go.
    if (h.isFirefox) step('Save PNG: left to the chromium run');
    else {
      // The shape on show: 4:3 at the largest whole scale the picture's frame
      // holds, at least 2, as --output-scale N writes it.
      const frame = await page.evaluate(() => {
        const r = document.getElementById('picture').getBoundingClientRect();
        return { w: Math.round(r.width * devicePixelRatio), h: Math.round(r.height * devicePixelRatio) };
      });
      const scale = Math.min(10, Math.max(2, Math.min(Math.floor(frame.w / 320), Math.floor(frame.h / 240))));
      const scaled = nativeShot(dataDir, ['--key', '0:3', '--key', `${spacePoll}:space`,
        '--polls', String(spacePoll + 2), '--output-scale', String(scale)]);
      const { folder: downloads, saved } = await download(page, '#save', 'downloads', '.png');
      if (saved.length !== 1 || !/^linefigs-\d{8}-\d{6}\.png$/.test(saved[0])) {
        fail(`Save PNG: the downloads are ${JSON.stringify(fs.readdirSync(downloads))}`);
      } else {
        const url = 'data:image/png;base64,' + fs.readFileSync(path.join(downloads, saved[0])).toString('base64');
        const differing = await differingPngs(page, url, scaled);
        if (differing !== '') {
          fail(`Save PNG in a ${frame.w} x ${frame.h} frame: not what --output-scale ${scale} writes (${differing})`);
        } else step(`Save PNG in a ${frame.w} x ${frame.h} frame: ${saved[0]} is 4:3 at ${320 * scale} x ${240 * scale}, as --output-scale ${scale} writes it`);
      }
    }
    await page.close();
  }
  {
    const page = await openPage('?square-pixels=1', { width: 1000, height: 800 });
    await waitForState(page, 'waiting', 'square pixels: start');
    const ratio = await page.evaluate(() => {
      const r = document.getElementById('picture').getBoundingClientRect();
      return r.width / r.height;
    });
    if (Math.abs(ratio - 1.6) > 0.01) fail(`square pixels: the picture is ${ratio} : 1, not 16:10`);
    else step('square pixels: 16:10');
    await page.close();
  }
  {
    // A hidden tab gets no animation frames, so the program stands still there.
    const page = await openPage(`?scale=1&start-time=${startTime}`);
    await waitForState(page, 'waiting', 'a hidden tab: start');
    await page.keyboard.press('1');
    await waitForState(page, 'drawing', 'a hidden tab: 1 at the menu');
    const other = await browser.newPage();
    await other.bringToFront();
    await sleep(300);
    const visibility = await page.evaluate(() => document.visibilityState);
    const hiddenA = await canvasPixels(page);
    await sleep(1000);
    const hiddenB = await canvasPixels(page);
    if (visibility !== 'hidden') fail(`a hidden tab: the page is ${visibility} behind another tab`);
    else if (hiddenA !== hiddenB) fail('a hidden tab: the program went on drawing while hidden');
    else step('a hidden tab: the program stands still');
    await other.close();
    await page.bringToFront();
    await sleep(500);
    if ((await canvasPixels(page)) === hiddenB) fail('a hidden tab: drawing did not go on once shown again');
    await page.close();
  }
  // --- The Gallery link stands only where make gallery put a gallery beside the page.
  {
    const galleryThere = fs.existsSync(path.join(process.env.PAGE_DIR, 'gallery.html'));
    const page = await openPage('', { width: 1000, height: 800 });
    await page.waitForFunction(() => document.getElementById('gallery').dataset.there, { timeout: 10000 })
      .catch(() => fail('the page never looked for a gallery'));
    const shown = await page.evaluate(() => document.getElementById('gallery').getBoundingClientRect().width > 0);
    if (shown !== galleryThere) {
      fail(`the Gallery link is ${shown ? 'shown' : 'hidden'} while build-web ${galleryThere ? 'has' : 'has no'} gallery.html`);
    } else step(`the Gallery link is ${shown ? 'shown beside the gallery' : 'hidden: there is no gallery'}`);
    await page.close();
  }

  // --- Addresses refused: a bad value, and control characters, which would make
  // the page show one thing and fetch or read another; none is fetched.
  const addressCases = [
    { query: '?speed=fast', said: ['speed=fast'] },
    { query: '?data=good.dat%00.evil', said: ['data=good.dat%00.evil', 'control character (here %00)'] },
    { query: '?kind=1%00zzz', said: ['kind=1%00zzz', 'control character'] },
    { query: '?start-time=12:00:00%0A&kind=2', said: ['start-time=12:00:00%0A', 'here %0A'] },
  ];
  for (const { query, said } of addressCases) {
    const page = await h.browser.newPage();
    await page.setViewport({ width: 800, height: 600 });
    const requested = [];
    page.on('request', (request) => requested.push(new URL(request.url()).pathname));
    await page.goto(`${h.origin}/${query}`);
    if (await waitForState(page, 'error', `the address ${query}`)) {
      const text = await reportText(page);
      const fetched = requested.filter((p) => /good|evil/.test(p));
      if (said.some((words) => !text.includes(words))) fail(`the address ${query}: the page says "${text}"`);
      else if (fetched.length) fail(`the address ${query}: the page fetched ${fetched.join(', ')}`);
      else step(`the address ${query}: the page says "${text}"`);
    }
    await page.close();
  }

  // --- A file of one's own is named by its own name in the report, and the
  // report is said once: over the picture, while the bar names the data.
  {
    const ownDir = path.join(work, 'own');
    fs.mkdirSync(ownDir, { recursive: true });
    fs.writeFileSync(path.join(ownDir, 'heart.dat'), badText);
    fs.writeFileSync(path.join(ownDir, 'empty'), '');
    for (const [name, said] of [['heart.dat', 'heart.dat, item 8'], ['empty', 'empty is empty']]) {
      const page = await openPage(`?start-time=${startTime}`, { width: 800, height: 600 });
      await waitForState(page, 'waiting', `${name} of one's own: start`);
      await (await page.$('#file')).uploadFile(path.join(ownDir, name));
      if (await waitForState(page, 'error', `${name} of one's own`)) {
        const [report, status] = [await reportText(page), await statusText(page)];
        if (!report.includes(said) || /str4\.DAT/i.test(report)) {
          fail(`${name} of one's own: the report says "${report}"`);
        } else if (status !== `Data: ${name}`) {
          fail(`${name} of one's own: the bar says "${status}" beside the report`);
        } else step(`${name} of one's own: "${report}", and the bar "${status}"`);
      }
      await page.close();
    }
  }

  // --- A link made after opening a file of one's own carries the file, packed
  // into the address's fragment: opened in a fresh browser context it draws
  // the same figure from the same numbers, and names the file. A file too
  // large for an address is left out of the link, in plain words.
  {
    const linkDir = path.join(work, 'link');
    fs.mkdirSync(linkDir, { recursive: true });
    fs.writeFileSync(path.join(linkDir, 'heart.dat'), curve);
    // The same numbers, then digits no loading reads (from a fixed generator),
    // which no compression brings under 64 KB.
    let noise = '';
    for (let i = 0, x = 2463534242; i < 300000; i += 1) {
      x ^= x << 13;
      x ^= x >>> 17;
      x ^= x << 5;
      noise += String.fromCharCode(48 + (x >>> 0) % 10);
    }
    fs.writeFileSync(path.join(linkDir, 'large.dat'), curve + noise);
    const takeLink = async (page, name) => {
      await (await page.$('#file')).uploadFile(path.join(linkDir, name));
      await page.waitForFunction((n) => document.getElementById('status').textContent === `Data: ${n}` &&
        /^TriAng figure \d+$/.test(document.getElementById('figure').textContent), { timeout: 20000, polling: 50 }, name);
      await page.evaluate(() => { delete document.getElementById('link').dataset.link; });
      await page.click('#link');
      await page.waitForFunction(() => document.getElementById('link').dataset.link &&
        / The command: /.test(document.getElementById('status').textContent), { timeout: 20000, polling: 50 });
      return page.evaluate(() => ({
        link: document.getElementById('link').dataset.link,
        said: document.getElementById('status').textContent,
        figure: document.getElementById('figure').textContent.replace(/^TriAng figure /, ''),
      }));
    };
    const page = await openPage(`?start-time=${startTime}&kind=3`, { width: 800, height: 600 });
    const taken = await takeLink(page, 'heart.dat').catch((error) => fail(`a link with heart.dat: ${error.message}`));
    if (taken) {
      const command = `linefigs --start-time ${startTime} --kind 3 --figure ${taken.figure} --data heart.dat`;
      if (!/#file=heart\.dat&deflate-raw=[A-Za-z0-9_-]+$/.test(taken.link) || /[?&]data=/.test(taken.link)) {
        fail(`a link with heart.dat: the link is ${taken.link.slice(0, 120)}…`);
      } else if (!taken.said.includes(`The command: ${command}`) || !taken.said.includes('with heart.dat in it')) {
        fail(`a link with heart.dat: the Link control says "${taken.said}"`);
      } else step(`a link with heart.dat: ${taken.link.length} characters; "${taken.said.slice(0, 160)}…"`);
      const context = await browser.createBrowserContext();
      const opened = await context.newPage();
      await opened.setViewport({ width: 320, height: 200 });
      const url = new URL(taken.link);
      url.searchParams.set('scale', '1');
      url.searchParams.set('polls', '362');
      await opened.goto(url.toString());
      if (await waitForState(opened, 'stopped', 'the link with heart.dat opened afresh')) {
        await expectPicture(opened, nativeShot(linkDir, ['--data', path.join(linkDir, 'heart.dat'), '--kind', '3', '--figure',
          taken.figure, '--polls', '362']), `the link with heart.dat opened afresh: TriAng figure ${taken.figure} of heart.dat`);
        const label = await opened.evaluate(() => Module.linefigsPage.dataLabel);
        if (label !== 'Data: heart.dat, from the link') fail(`the link with heart.dat opened afresh: the page says "${label}"`);
        // Its pictures name it by the digest of the file the link carried.
        const sha256 = createHash('sha256').update(curve).digest('hex');
        const digest = await opened.waitForFunction((d) => Module.linefigsPage.ownDigest === d,
          { timeout: 20000, polling: 50 }, sha256).then(() => sha256, () => opened.evaluate(() => Module.linefigsPage.ownDigest));
        if (digest !== sha256) fail(`the link with heart.dat opened afresh: its digest is "${digest}", not ${sha256}`);
        else step(`the link with heart.dat opened afresh: its pictures name it by its SHA-256 ${sha256.slice(0, 12)}…`);
      }
      await context.close();
    }
    const large = await takeLink(page, 'large.dat').catch((error) => fail(`a link with large.dat: ${error.message}`));
    if (large) {
      if (large.link.includes('#') || /[?&]data=/.test(large.link) ||
        !/large\.dat is too large to go into a link \(more than 64 KB compressed\)/.test(large.said)) {
        fail(`a link with large.dat: the link is ${large.link.length} characters; the control says "${large.said}"`);
      } else step(`a link with large.dat: "${large.said.slice(0, 220)}…"`);
    }
    await page.close();
  }

  // --- A data= file of another site that does not allow it: the report says
  // why in plain words (the browser itself says only "Failed to fetch").
  {
    const elsewhere = h.origin.replace('127.0.0.1', 'localhost');
    const page = await openPage(`?start-time=${startTime}&data=${elsewhere}/fixtures/curve/str4.DAT`,
      { width: 800, height: 600 });
    if (await waitForState(page, 'error', 'a file of another site')) {
      const text = await reportText(page);
      if (!/could not fetch http:\/\/localhost:\d+\/fixtures\/curve\/str4\.DAT/.test(text) ||
        !/cross-origin/.test(text)) {
        fail(`a file of another site: the page says "${text}"`);
      } else step(`a file of another site: the page says "${text}"`);
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
