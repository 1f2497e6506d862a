// The page's link to the figure on show, in chromium: taken at the 4th figure
// of a plain run and of a run that went to the menu and changed its kind, it
// opens on that figure's first step, and the page then shows what the native
// program shows with --kind and --figure, and what the run the link was taken
// from showed, poll for poll. A link to a far figure opens at once, on the
// native program's picture.
//
// Environment: as harness.mjs.
import { keyArgs, keyParams, startHarness, startTime } from './harness.mjs';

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

  // A far figure opens at once: nothing before it is drawn. The times are
  // told, not judged (the machine may be loaded): figure 1's beside it.
  for (const figure of ['1', '1000000']) {
    const what = `figure=${figure}`;
    const asked = Date.now();
    const page = await openPage(`?scale=1&start-time=${startTime}&kind=3&figure=${figure}&polls=300`);
    if (await waitForState(page, 'stopped', what)) {
      step(`${what}: 300 polls into the figure ${Date.now() - asked} ms after the page was asked for`);
      const shown = await page.evaluate(() => document.getElementById('figure').textContent);
      if (shown !== `TriAng figure ${figure}`) fail(`${what}: the page shows "${shown}" for the figure`);
      await expectPicture(page, nativeShot(dataDir, ['--kind', '3', '--figure', figure, '--polls', '300']),
        `${what}, against --figure`);
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
