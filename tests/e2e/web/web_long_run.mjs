// The web page at top speed for many TriAng figures, in chromium: the JS
// heap, the DOM and the program's WebAssembly memory stay as they were after
// the first figures, so nothing grows with the length of a run.
//
// Environment: as harness.mjs, and FIGURES (how many; 1,000 for the long
// run of scripts/web-long-run) and FIRST (the figure the others are held to).
import { sleep, startHarness, startTime } from './harness.mjs';

const h = await startHarness('web_long_run');
const { fail, step, openPage, waitForState } = h;
const figures = Number(process.env.FIGURES || 150);
const first = Number(process.env.FIRST || Math.min(100, Math.floor(figures / 3)));
// Every figure is a draw pass and an erase pass of 361 steps and two pauses of 400 polls.
const figurePolls = 1522;
let failure;

try {
  const page = await openPage(`?speed=max&start-time=${startTime}&key=0:3`, { width: 960, height: 760 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  // The memory after a collection, when `figure` figures have been drawn.
  const at = async (figure) => {
    const started = Date.now();
    for (;;) {
      const polls = await page.evaluate(() => Module._linefigs_poll_count());
      if (polls >= figure * figurePolls) break;
      if (page.errors.length || (await h.stateOf(page)) !== 'drawing') {
        throw new Error(`the run stopped before figure ${figure}: ${await h.stateOf(page)}, ${page.errors.join('; ')}`);
      }
      if (Date.now() - started > 600000) throw new Error(`figure ${figure} took over ten minutes`);
      await sleep(200);
    }
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const metric = (name) => metrics.find((m) => m.name === name).value;
    return {
      figure,
      heap: metric('JSHeapUsedSize'),
      nodes: metric('Nodes'),
      listeners: metric('JSEventListeners'),
      wasm: await page.evaluate(() => HEAPU8.length),
      seconds: (Date.now() - started) / 1000,
    };
  };
  await waitForState(page, 'drawing', 'start');
  const startedAt = Date.now();
  const early = await at(first);
  const late = await at(figures);
  const mb = (bytes) => (bytes / 2 ** 20).toFixed(2);
  const minutes = ((Date.now() - startedAt) / 60000).toFixed(1);
  step(`figure ${early.figure}: JS heap ${mb(early.heap)} MB, wasm ${mb(early.wasm)} MB, ${early.nodes} DOM nodes, ` +
    `${early.listeners} listeners`);
  step(`figure ${late.figure}: JS heap ${mb(late.heap)} MB, wasm ${mb(late.wasm)} MB, ${late.nodes} DOM nodes, ` +
    `${late.listeners} listeners (${minutes} min in all)`);
  // A collected heap moves by some kilobytes between samples; growth with the run is more.
  if (late.heap > early.heap + 512 * 1024) fail(`the JS heap grew from ${mb(early.heap)} to ${mb(late.heap)} MB`);
  if (late.wasm !== early.wasm) fail(`the wasm memory grew from ${mb(early.wasm)} to ${mb(late.wasm)} MB`);
  // The count of DOM nodes takes in replaced text nodes not yet collected, a
  // few at a time; one that grew with the run would have grown by the
  // figures drawn between the samples.
  const nodeJitter = 4;
  if (late.nodes > early.nodes + nodeJitter || late.listeners > early.listeners) {
    fail(`the DOM grew from ${early.nodes} nodes and ${early.listeners} listeners to ${late.nodes} and ${late.listeners}`);
  }
  await page.close();
} catch (error) {
  failure = error;
}
await h.finish(failure);
