// What the web page's browser tests share: a static server for the page and
// the fixtures, a browser (Debian's chromium through the DevTools protocol,
// or firefox-esr through WebDriver BiDi), the native program's screenshots
// and the comparison of the page's canvas with them.
//
// Environment: BROWSER_PATH (the browser), BROWSER_NAME (chrome or firefox),
// PAGE_DIR (the built page), LINEFIGS_BIN (the native program), DATA_DIR (the
// bundled str4.DAT's folder), WORK (a private folder for this run).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './static_server.mjs';

export const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return value;
};
export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
export const startTime = '12:00:37';

// The key script of a headless run as page parameters and as options.
export const keyArgs = (keys) => keys.flatMap((k) => ['--key', k]);
export const keyParams = (keys) => keys.map((k) => `key=${encodeURIComponent(k)}`).join('&');

export async function startHarness(name) {
  const browserName = process.env.BROWSER_NAME || 'chrome';
  const work = env('WORK');
  const bin = env('LINEFIGS_BIN');
  let failures = 0;
  const h = {
    name,
    work,
    dataDir: env('DATA_DIR'),
    isFirefox: browserName === 'firefox',
    fail(what) {
      failures += 1;
      console.error(`${name}: FAILED: ${what}`);
    },
    step: (what) => console.log(`${name}: ${what}`),
  };

  // The native headless program's screenshot as a data URL.
  let shots = 0;
  h.nativeShot = (dir, args) => {
    const file = path.join(work, `native-${++shots}.png`);
    try {
      execFileSync(bin, ['--backend', 'headless', '-C', dir, '--start-time', startTime, ...args,
        '--screenshot', file], { stdio: ['ignore', 'ignore', 'pipe'] });
    } catch (error) {
      // A run that ends in a report exits with 1 and still writes the screenshot.
      if (!fs.existsSync(file)) throw new Error(`native run ${args.join(' ')}: ${error.stderr}`);
    }
    return 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
  };

  const mounts = { '/': env('PAGE_DIR'), '/fixtures/': work };
  const served = await serve(mounts);
  h.server = served.server;
  h.origin = served.origin;
  const asRoot = process.getuid && process.getuid() === 0;
  h.browser = h.isFirefox
    ? await puppeteer.launch({ browser: 'firefox', executablePath: env('BROWSER_PATH'), headless: true,
      userDataDir: path.join(work, 'profile') })
    : await puppeteer.launch({
      executablePath: env('BROWSER_PATH'),
      headless: true,
      // Chromium's sandbox cannot run as root; elsewhere it stays on.
      args: ['--headless=new', '--disable-gpu', ...(asRoot ? ['--no-sandbox'] : [])],
      userDataDir: path.join(work, 'profile'),
    });

  h.openPage = async (query, viewport = { width: 320, height: 200 }) => {
    const page = await h.browser.newPage();
    await page.setViewport(viewport);
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.errors = errors;
    await page.goto(`${h.origin}/${query}`);
    return page;
  };

  h.stateOf = (page) => page.evaluate(() => document.documentElement.dataset.state);
  h.waitForState = async (page, states, what, timeout = 20000) => {
    const wanted = [].concat(states);
    try {
      await page.waitForFunction((w) => w.includes(document.documentElement.dataset.state),
        { timeout, polling: 50 }, wanted);
      return true;
    } catch {
      h.fail(`${what}: the page never reached ${wanted.join(' or ')} (it is ${await h.stateOf(page)}; ` +
        `errors: ${page.errors.join('; ') || 'none'})`);
      return false;
    }
  };

  // Clicks `button` with the page's downloads going to a new folder under the
  // test's own, and waits up to 20 s for a file ending in `ending` there: the
  // folder and the names of what it holds then.
  h.download = async (page, button, folderName, ending) => {
    const folder = path.join(work, folderName);
    fs.mkdirSync(folder, { recursive: true });
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await page.click(button);
    let saved = [];
    for (let i = 0; i < 200 && !saved.length; i += 1) {
      await sleep(100);
      saved = fs.readdirSync(folder).filter((name) => name.endsWith(ending));
    }
    return { folder, saved };
  };

  // The text chunks of a PNG file, read as a decoder reads them: each
  // chunk's CRC checked, tEXt as Latin-1, iTXt as UTF-8 (uncompressed only).
  // { text: { keyword: text }, bad: '' or what is wrong with the file }.
  h.pngText = (bytes) => {
    const crcTable = Array.from({ length: 256 }, (_, n) => {
      let c = n;
      for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      return c >>> 0;
    });
    const crc = (b) => {
      let c = 0xffffffff;
      for (const x of b) c = crcTable[(c ^ x) & 0xff] ^ (c >>> 8);
      return (c ^ 0xffffffff) >>> 0;
    };
    const text = {};
    const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
    if (!bytes.subarray(0, 8).equals(signature)) return { text, bad: 'no PNG signature' };
    for (let at = 8; at + 12 <= bytes.length;) {
      const length = bytes.readUInt32BE(at);
      const type = bytes.toString('latin1', at + 4, at + 8);
      if (at + 12 + length > bytes.length) return { text, bad: `the ${type} chunk runs past the end` };
      const data = bytes.subarray(at + 8, at + 8 + length);
      if (crc(bytes.subarray(at + 4, at + 8 + length)) !== bytes.readUInt32BE(at + 8 + length)) {
        return { text, bad: `the ${type} chunk's CRC is wrong` };
      }
      const zero = data.indexOf(0);
      if (type === 'tEXt') text[data.toString('latin1', 0, zero)] = data.toString('latin1', zero + 1);
      if (type === 'iTXt') {
        if (data[zero + 1] !== 0) return { text, bad: 'a compressed iTXt chunk' };
        const language = data.indexOf(0, zero + 3);
        const translated = data.indexOf(0, language + 1);
        text[data.toString('latin1', 0, zero)] = data.toString('utf8', translated + 1);
      }
      if (type === 'IEND') return { text, bad: '' };
      at += 12 + length;
    }
    return { text, bad: 'no IEND chunk' };
  };

  // Two PNGs (data URLs) decoded by the page and compared pixel for pixel:
  // '' when they are the same, else their sizes, to say how they differ.
  h.differingPngs = (page, urlA, urlB) => page.evaluate(async (a, b) => {
    const pixels = async (u) => {
      const image = new Image();
      image.src = u;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      c.getContext('2d').drawImage(image, 0, 0);
      return `${image.width}x${image.height}:` + c.getContext('2d').getImageData(0, 0, c.width, c.height).data.join(',');
    };
    const [pa, pb] = [await pixels(a), await pixels(b)];
    return pa === pb ? '' : `${pa.split(':')[0]} against ${pb.split(':')[0]}`;
  }, urlA, urlB);

  // The canvas on show, read back, against a PNG decoded by the same browser:
  // the count of pixels that differ, or a text saying why they cannot be compared.
  h.comparePicture = (page, pngUrl) => page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const reference = document.createElement('canvas');
    reference.width = image.width;
    reference.height = image.height;
    const referenceContext = reference.getContext('2d');
    referenceContext.drawImage(image, 0, 0);
    // The canvas holds the screen's own pixels; one scaled by whole factors
    // is compared block by block.
    const shown = document.getElementById('picture');
    const fx = shown.width / image.width;
    const fy = shown.height / image.height;
    if (!Number.isInteger(fx) || !Number.isInteger(fy)) {
      return `the canvas is ${shown.width} x ${shown.height}, no whole multiple of the screenshot's ${image.width} x ${image.height}`;
    }
    const a = shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data;
    const b = referenceContext.getImageData(0, 0, image.width, image.height).data;
    let differing = 0;
    for (let y = 0; y < shown.height; y += 1) {
      for (let x = 0; x < shown.width; x += 1) {
        const i = 4 * (y * shown.width + x);
        const j = 4 * (Math.floor(y / fy) * image.width + Math.floor(x / fx));
        if (a[i] !== b[j] || a[i + 1] !== b[j + 1] || a[i + 2] !== b[j + 2]) differing += 1;
      }
    }
    return differing;
  }, pngUrl);
  h.expectPicture = async (page, pngUrl, what) => {
    const result = await h.comparePicture(page, pngUrl);
    if (result === 0) h.step(`${what}: the same pixels as the native program`);
    else h.fail(`${what}: ${typeof result === 'number' ? `${result} pixels differ from` : result + ', unlike'} the native screenshot`);
  };
  // The picture as the browser shows it, scaled to its frame, against a PNG of
  // the screen: how many shown pixels have a colour the screen does not (a
  // smoothed scaling blends neighbours), and the largest difference between
  // the two in the share of the frame any one colour covers.
  h.comparePictureOnShow = async (page, pngUrl) => {
    const frame = await page.evaluate(() => {
      const r = document.getElementById('picture').getBoundingClientRect();
      return { x: Math.ceil(r.left), y: Math.ceil(r.top), width: Math.floor(r.width) - 1, height: Math.floor(r.height) - 1 };
    });
    const shot = await page.screenshot({ clip: frame, encoding: 'base64' });
    return page.evaluate(async (urls) => {
      const shares = async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const c = document.createElement('canvas');
        c.width = image.width;
        c.height = image.height;
        c.getContext('2d').drawImage(image, 0, 0);
        const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const counts = new Map();
        for (let i = 0; i < data.length; i += 4) {
          const colour = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
          counts.set(colour, (counts.get(colour) || 0) + 1);
        }
        const total = data.length / 4;
        return new Map([...counts].map(([colour, count]) => [colour, { count, share: count / total }]));
      };
      const [shown, screen] = [await shares(urls[0]), await shares(urls[1])];
      let foreign = 0;
      let shareDifference = 0;
      for (const [colour, { count, share }] of shown) {
        if (!screen.has(colour)) foreign += count;
        shareDifference = Math.max(shareDifference, Math.abs(share - (screen.get(colour)?.share || 0)));
      }
      for (const [colour, { share }] of screen) {
        if (!shown.has(colour)) shareDifference = Math.max(shareDifference, share);
      }
      return { foreign, shareDifference };
    }, ['data:image/png;base64,' + shot, pngUrl]);
  };
  h.canvasPixels = (page) => page.evaluate(() => {
    const shown = document.getElementById('picture');
    return Array.from(shown.getContext('2d').getImageData(0, 0, shown.width, shown.height).data).join(',');
  });
  h.statusText = (page) => page.evaluate(() => document.getElementById('status').textContent);
  // The report a run or the address ended with: the notice over the picture.
  h.reportText = (page) => page.evaluate(() => document.getElementById('notice-text').textContent);

  // Closes the browser and the server; the exit status tells the checks' result.
  h.finish = async (error) => {
    if (error) h.fail(error.stack || String(error));
    await h.browser.close().catch(() => {});
    h.server.close();
    if (failures) {
      console.error(`${name}: ${failures} check(s) failed`);
      process.exit(1);
    }
    h.step('all checks passed');
  };
  return h;
}
