// The page's link to the figure on show, in chromium: taken at the 4th figure
// of a plain run and of a run that went to the menu and changed its kind, it
// opens on that figure's first step, and the page then shows what the native
// program shows with --kind and --figure, and what the run the link was taken
// from showed, poll for poll. A link to a far figure keeps the page answering
// while it skips, and Esc then leaves the skip for the menu.
//
// Environment: as harness.mjs.
import { keyArgs, keyParams, sleep, startHarness, startTime } from './harness.mjs';

const h = await startHarness('web_link');
const { fail, step, openPage, waitForState, expectPicture, nativeShot, statusText, dataDir } = h;
let failure;

// A figure is 1522 polls; the menu's first poll is 0.
const firstPoll = (figure) => 1 + 1522 * (figure - 1);

try {
  const runs = [
    // what, the address's run, the polls of the run before the 4th figure's first step, keys
    { what: 'a plain TriAng run', query: 'kind=3', start: firstPoll(4), keys: [], kind: '3', figure: '4' },
    // Line figures 1 and 2 (left at poll 1600 for the menu), then TriAng figures 3 and 4.
    { what: 'Line, then the menu, then TriAng', query: keyParams(['0:1', '1600:esc', '1601:3']),
      start: 1602 + 1522, keys: ['0:1', '1600:esc', '1601:3'], kind: '3' },
  ];
  for (const run of runs) {
    const taken = await openPage(`?scale=1&start-time=${startTime}&${run.query}&polls=${run.start + 300}`);
    if (!(await waitForState(taken, 'stopped', `${run.what}: the run the link is taken from`))) continue;
    const query = await taken.evaluate(() => UTF8ToString(Module._linefigs_figure_link()));
    const link = new URLSearchParams(query);
    if (link.get('start-time') !== startTime || link.get('kind') !== run.kind ||
        (run.figure && link.get('figure') !== run.figure) || !/^[1-9][0-9]*$/.test(link.get('figure') || '')) {
      fail(`${run.what}: the link is "${query}"`);
      await taken.close();
      continue;
    }
    step(`${run.what}: the link names ${query}`);
    const shown = await taken.evaluate(() => document.getElementById('figure').textContent);
    if (shown !== `TriAng figure ${link.get('figure')}`) fail(`${run.what}: the page shows "${shown}" for the figure`);
    await taken.evaluate(() => document.getElementById('link').click());
    await taken.waitForFunction(() => /^Link/.test(document.getElementById('status').textContent),
      { timeout: 5000 }).catch(() => {});
    const said = await statusText(taken);
    if (!said.includes('?' + query.replaceAll(':', '%3A'))) fail(`${run.what}: the Link control says "${said}"`);
    else step(`${run.what}: the Link control gives the address`);
    await taken.close();

    for (const polls of [0, 300, 1100]) {
      const what = `${run.what}: the link opened, ${polls} polls into the figure`;
      const page = await openPage(`?scale=1&${query}&polls=${polls}`);
      if (await waitForState(page, 'stopped', what)) {
        await expectPicture(page, nativeShot(dataDir, ['--kind', run.kind, '--figure', link.get('figure'),
          '--polls', String(polls)]), `${what}, against --figure`);
        await expectPicture(page, nativeShot(dataDir, [...(run.keys.length ? keyArgs(run.keys) : ['--kind', run.kind]),
          '--polls', String(run.start + polls)]), `${what}, against the run it was taken from`);
      }
      await page.close();
    }
  }

  // A far figure: the page answers at once all through the skip, shows how
  // far it has come, and Esc leaves the skip for the menu.
  {
    const what = 'figure=100000';
    const page = await openPage(`?scale=1&start-time=${startTime}&kind=3&figure=100000`);
    const label = () => page.evaluate(() => document.getElementById('picture').getAttribute('aria-label') || '');
    const labelMatches = (pattern, timeout) => page.waitForFunction((p) =>
      new RegExp(p).test(document.getElementById('picture').getAttribute('aria-label') || ''),
    { timeout, polling: 50 }, pattern).then(() => true, () => false);
    if (!(await labelMatches('^Skipping to figure 100000, \\d+ % done$', 20000))) {
      fail(`${what}: the canvas never told the skip (it says "${await label()}")`);
    } else {
      const first = await label();
      let slowest = 0;
      for (let i = 0; i < 10; i += 1) {
        const asked = Date.now();
        await page.evaluate(() => document.documentElement.dataset.state);
        slowest = Math.max(slowest, Date.now() - asked);
        await sleep(100);
      }
      if (slowest > 1000) fail(`${what}: the page took ${slowest} ms to answer during the skip`);
      else step(`${what}: the page answered within ${slowest} ms all through the skip`);
      const moved = await page.waitForFunction((f) =>
        document.getElementById('picture').getAttribute('aria-label') !== f, { timeout: 20000, polling: 100 }, first)
        .then(() => true, () => false);
      if (!moved) fail(`${what}: the note stayed at "${first}"`);
      await page.keyboard.press('Escape');
      if (!(await labelMatches('^Menu: ', 5000))) fail(`${what}: Esc during the skip did not bring the menu (the canvas says "${await label()}")`);
      else if (await waitForState(page, 'waiting', `${what}: the menu after Esc`)) {
        step(`${what}: Esc during the skip brought the menu`);
        await page.keyboard.press('Escape');
        if (await waitForState(page, 'ended', `${what}: Esc at the menu after the skip`)) step(`${what}: and Esc there ended the run`);
      }
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
