// Measurements of the web page in headless chromium (scripts/measure-web):
// start to the menu, CPU of the browser's processes while the page draws at
// the default pace (and at the menu, and in a hidden tab), and lineTo's pixel
// rate of the WebAssembly build in the browser.
//
// Environment: CHROMIUM, PAGE_DIR, LINE_RATE_DIR (the wasm line-rate program), WORK;
// ROUNDS (default 5) of the drawing and the floor in turns.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './static_server.mjs';

const chromium = process.env.CHROMIUM;
const work = process.env.WORK;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ticksPerSecond = 100;  // USER_HZ of /proc/*/stat on Linux

fs.writeFileSync(path.join(work, 'blank.html'), '<!doctype html><title>line rate</title>');
// The floor: a page of the same size whose animation-frame loop draws nothing.
fs.writeFileSync(path.join(work, 'floor.html'), `<!doctype html><title>floor</title>
<style>html, body { margin: 0; height: 100%; background: #000; } canvas { width: 100%; height: 100%; }</style>
<canvas width="960" height="760"></canvas>
<script>const loop = () => requestAnimationFrame(loop); loop();</script>`);
// The floor at the page's rate: the same page, whose loop changes a small
// patch of a 320 x 200 canvas, scaled by the browser as the page's is, in
// every frame: what compositing a changed canvas costs at that rate.
fs.writeFileSync(path.join(work, 'patch.html'), `<!doctype html><title>patch floor</title>
<style>html, body { margin: 0; height: 100%; background: #000; }
canvas { width: 100%; height: 100%; object-fit: contain; image-rendering: pixelated; }</style>
<canvas width="320" height="200"></canvas>
<script>const c = document.querySelector('canvas').getContext('2d'); let n = 0;
const loop = () => { c.fillStyle = n % 2 ? '#5ff' : '#f5f'; c.fillRect((n * 16) % 320, 96, 16, 8); n += 1;
  requestAnimationFrame(loop); }; loop();</script>`);
const { server, origin } = await serve({
  '/': process.env.PAGE_DIR, '/line-rate/': process.env.LINE_RATE_DIR, '/work/': work,
});
const asRoot = process.getuid && process.getuid() === 0;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: ['--headless=new', '--disable-gpu', ...(asRoot ? ['--no-sandbox'] : [])],
  userDataDir: path.join(work, 'profile'),
  defaultViewport: { width: 960, height: 760 },
});

// Every process of this browser: the one launched and all its descendants.
function browserProcesses() {
  const parents = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
    } catch { /* gone meanwhile */ }
  }
  const root = browser.process().pid;
  const family = new Set([root]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, parent] of parents) {
      if (!family.has(pid) && family.has(parent)) {
        family.add(pid);
        grew = true;
      }
    }
  }
  return [...family];
}
function cpuTicks(pid) {
  try {
    const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    return Number(fields[11]) + Number(fields[12]);  // utime + stime
  } catch {
    return null;  // gone meanwhile
  }
}
const isRenderer = (pid) => {
  try {
    return fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
  } catch {
    return false;
  }
};
// Percent of one core over `seconds`: all processes, and the renderers alone.
async function cpuOver(seconds) {
  const pids = browserProcesses();
  const before = new Map(pids.map((pid) => [pid, cpuTicks(pid)]));
  const start = process.hrtime.bigint();
  await sleep(seconds * 1000);
  const elapsed = Number(process.hrtime.bigint() - start) / 1e9;
  let all = 0;
  let renderers = 0;
  for (const pid of pids) {
    // A process that ended meanwhile (a spare renderer, a utility) is left
    // out rather than taken as giving back all it had used.
    const after = cpuTicks(pid);
    if (after === null || before.get(pid) === null) continue;
    const used = after - before.get(pid);
    all += used;
    if (isRenderer(pid)) renderers += used;
  }
  const percent = (ticks) => (100 * ticks) / ticksPerSecond / elapsed;
  return { all: percent(all), renderers: percent(renderers) };
}
const state = (page) => page.evaluate(() => document.documentElement.dataset.state);

try {
  const starts = [];
  for (let i = 0; i < 11; i += 1) {
    const page = await browser.newPage();
    await page.goto(`${origin}/?start-time=12:00:37`);
    await page.waitForFunction(() => performance.getEntriesByName('linefigs-first-wait').length > 0);
    starts.push(await page.evaluate(() => performance.getEntriesByName('linefigs-first-wait')[0].startTime));
    await page.close();
  }
  console.log(`start to the menu (navigation to the menu's first wait, median of ${starts.length}): ` +
    `${median(starts).toFixed(1)} ms (from ${Math.min(...starts).toFixed(1)} to ${Math.max(...starts).toFixed(1)})`);

  const page = await browser.newPage();
  await page.goto(`${origin}/?start-time=12:00:37${process.env.EXTRA_QUERY || ''}`);
  await page.waitForFunction(() => document.documentElement.dataset.state === 'waiting');
  await sleep(1000);
  const menu = await cpuOver(10);
  console.log(`CPU at the menu (10 s): ${menu.all.toFixed(2)} % of a core, renderer ${menu.renderers.toFixed(2)} %`);
  await page.keyboard.press('3');
  await sleep(2000);
  // The drawing and the floor in turns, each tab hiding the other, so that
  // both meet the same load of a shared machine; medians of the rounds.
  const floor = await browser.newPage();
  await floor.goto(`${origin}/work/floor.html`);
  const patch = await browser.newPage();
  await patch.goto(`${origin}/work/patch.html`);
  const rounds = Number(process.env.ROUNDS || 5);
  const drawings = [];
  const floors = [];
  const patches = [];
  for (let round = 0; round < rounds; round += 1) {
    await page.bringToFront();
    await sleep(1000);
    const polls = await page.evaluate(() => Module._linefigs_poll_count());
    drawings.push(await cpuOver(10));
    const pollRate = ((await page.evaluate(() => Module._linefigs_poll_count())) - polls) / 10;
    await floor.bringToFront();
    await sleep(1000);
    floors.push(await cpuOver(10));
    await patch.bringToFront();
    await sleep(1000);
    patches.push(await cpuOver(10));
    console.log(`round ${round + 1}: drawing ${drawings[round].all.toFixed(2)} % (renderer ` +
      `${drawings[round].renderers.toFixed(2)} %, ${pollRate.toFixed(0)} polls/s), floor ` +
      `${floors[round].all.toFixed(2)} % (renderer ${floors[round].renderers.toFixed(2)} %), ` +
      `patch floor ${patches[round].all.toFixed(2)} % (renderer ${patches[round].renderers.toFixed(2)} %)`);
  }
  const patchCpu = { all: median(patches.map((d) => d.all)), renderers: median(patches.map((d) => d.renderers)) };
  const drawing = { all: median(drawings.map((d) => d.all)), renderers: median(drawings.map((d) => d.renderers)) };
  const floorCpu = { all: median(floors.map((d) => d.all)), renderers: median(floors.map((d) => d.renderers)) };
  console.log(`CPU drawing TriAng at the default pace, 960 x 760 page (median of ${rounds} x 10 s): ` +
    `${drawing.all.toFixed(2)} % of a core, renderer ${drawing.renderers.toFixed(2)} % (state ${await state(page)})`);
  console.log(`CPU of an animation-frame loop that draws nothing, 960 x 760 page (median of ${rounds} x 10 s): ` +
    `${floorCpu.all.toFixed(2)} % of a core, renderer ${floorCpu.renderers.toFixed(2)} %`);
  console.log(`drawing against the floor: ${(drawing.all / floorCpu.all).toFixed(2)} x all processes, ` +
    `${(drawing.renderers / floorCpu.renderers).toFixed(2)} x renderer`);
  console.log(`CPU of a loop that changes a 16 x 8 patch of a 320 x 200 canvas every frame, 960 x 760 ` +
    `page (median of ${rounds} x 10 s): ${patchCpu.all.toFixed(2)} % of a core, renderer ` +
    `${patchCpu.renderers.toFixed(2)} %`);
  console.log(`drawing against the patch floor: ${(drawing.all / patchCpu.all).toFixed(2)} x all processes, ` +
    `${(drawing.renderers / patchCpu.renderers).toFixed(2)} x renderer`);
  await floor.close();
  await patch.close();
  await page.bringToFront();
  await sleep(1000);

  // Another tab in front hides this one.
  const other = await browser.newPage();
  await other.goto('about:blank');
  await other.bringToFront();
  await sleep(1000);
  const visibility = await page.evaluate(() => document.visibilityState);
  const hidden = await cpuOver(10);
  console.log(`CPU with the drawing tab ${visibility} (10 s): ${hidden.all.toFixed(2)} % of a core, ` +
    `renderer ${hidden.renderers.toFixed(2)} %`);
  await other.close();
  await page.close();

  const bench = await browser.newPage();
  const lines = [];
  bench.on('console', (message) => lines.push(message.text()));
  await bench.goto(`${origin}/work/blank.html`);
  await bench.addScriptTag({ url: `${origin}/line-rate/linefigs-line-rate.js` });
  for (let i = 0; i < 100 && !lines.some((l) => l.startsWith('line_rate:')); i += 1) await sleep(100);
  console.log(`in chromium: ${lines.find((l) => l.startsWith('line_rate:')) || 'no result: ' + lines.join(' | ')}`);
  await bench.close();
} finally {
  await browser.close();
  server.close();
}
