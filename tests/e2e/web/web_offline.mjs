// The web page installed and offline, in chromium: no installability error,
// the manifest's icons, a second visit with the network off, and a new build
// whose cache replaces the old one. Serves a copy of the built page, which
// it turns into a second build.
//
// Environment: as harness.mjs, and SOURCE_DIR (the tree, for
// host/web/make_offline_files.sh).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { env, startHarness, startTime } from './harness.mjs';

const work = env('WORK');
const site = path.join(work, 'site');
fs.cpSync(env('PAGE_DIR'), site, { recursive: true, filter: (from) => !from.includes('.cmake') });
process.env.PAGE_DIR = site;
const h = await startHarness('web_offline');
const { fail, step, openPage, waitForState, expectPicture, nativeShot, dataDir } = h;
let failure;

const cacheNames = (page) => page.evaluate(() => caches.keys());
const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null,
  { timeout: 20000 }).then(() => true, () => false);
const builtDigest = () => /linefigs-([0-9a-f]+)/.exec(fs.readFileSync(path.join(site, 'sw.js'), 'utf8'))[1];

try {
  const page = await openPage(`?scale=1&start-time=${startTime}`);
  await waitForState(page, 'waiting', 'offline: the first visit');
  if (!(await controlled(page))) fail('offline: no service worker took the page');
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) fail(`installable: chromium reports ${JSON.stringify(installabilityErrors)}`);
  else step('installable: chromium reports no installability error');
  const icons = await page.evaluate(async () => {
    const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of manifest.icons) {
      const image = new Image();
      image.src = new URL(icon.src, document.baseURI).href;
      await image.decode();
      sizes.push(`${icon.sizes}=${image.width}x${image.height}`);
    }
    return { display: manifest.display, sizes };
  });
  if (icons.sizes.join(' ') !== '192x192=192x192 512x512=512x512' || !['standalone', 'fullscreen'].includes(icons.display)) {
    fail(`installable: the manifest gives ${JSON.stringify(icons)}`);
  }

  const menu = nativeShot(dataDir, ['--polls', '0']);
  await page.setOfflineMode(true);
  await page.reload();
  if (await waitForState(page, 'waiting', 'offline: a reload without the network')) {
    await expectPicture(page, menu, 'offline: a reload without the network shows the menu');
  }
  const first = await cacheNames(page);
  if (first.length !== 1 || first[0] !== `linefigs-${builtDigest()}`) fail(`offline: the caches are ${first}`);

  // A second build: another page, and the offline files made for it again.
  await page.setOfflineMode(false);
  const indexFile = path.join(site, 'index.html');
  fs.writeFileSync(indexFile, fs.readFileSync(indexFile, 'utf8').replace('</body>', '<!-- second build -->\n</body>'));
  execFileSync('bash', [path.join(env('SOURCE_DIR'), 'host/web/make_offline_files.sh'), site,
    path.dirname(env('LINEFIGS_BIN'))], { stdio: ['ignore', 'ignore', 'inherit'] });
  const second = `linefigs-${builtDigest()}`;
  await page.reload();
  await waitForState(page, 'waiting', 'a new build: the visit after it');
  const replaced = await page.waitForFunction((name) => caches.keys().then((k) => k.length === 1 && k[0] === name),
    { timeout: 20000 }, second).then(() => true, () => false);
  if (!replaced) fail(`a new build: the caches are ${await cacheNames(page)}, not only ${second}`);
  await page.setOfflineMode(true);
  await page.reload();
  if (await waitForState(page, 'waiting', 'a new build: offline')) {
    const isNew = await page.evaluate(() => document.documentElement.outerHTML.includes('second build'));
    if (!isNew) fail('a new build: offline the page is still the old build');
    else step(`a new build: its cache ${second} replaced ${first[0]}, and offline the page is the new build`);
  }
  await page.close();
} catch (error) {
  failure = error;
}
await h.finish(failure);
