// The web page on a phone and without a keyboard or a mouse, in chromium: a
// touch screen's taps on the key controls, the layout at phone sizes, the
// speed changed while a figure draws, and names for every control.
//
// Environment: as harness.mjs.
import { sleep, startHarness, startTime } from './harness.mjs';

const h = await startHarness('web_phone');
const { fail, step, openPage, waitForState, expectPicture, comparePicture, canvasPixels, nativeShot,
  dataDir } = h;
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 1 };
let failure;

// Overflow, and whether each part of the page is in view and of use.
const layoutOf = (page) => page.evaluate(() => {
  const box = (id) => {
    const r = document.getElementById(id).getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
  };
  const keys = [...document.querySelectorAll('#keys button')].map((b) => b.getBoundingClientRect());
  const controls = [...document.querySelectorAll('#keys button, #tools button, #tools select')]
    .map((c) => c.getBoundingClientRect());
  const e = document.documentElement;
  return {
    view: { width: innerWidth, height: innerHeight },
    scroll: { width: e.scrollWidth, height: e.scrollHeight },
    picture: box('picture'),
    stage: box('stage'),
    status: box('status'),
    statusFont: parseFloat(getComputedStyle(document.getElementById('status')).fontSize),
    smallestKey: Math.min(...keys.map((r) => Math.min(r.width, r.height))),
    outside: controls.filter((r) => r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 ||
      r.bottom > innerHeight + 0.5).length,
  };
});

// A phone: its size, touch events, and a coarse pointer for the page's media queries.
async function openPhone(query) {
  const page = await openPage(query, phone);
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await cdp.send('Emulation.setEmulatedMedia', { features: [{ name: 'pointer', value: 'coarse' },
    { name: 'any-pointer', value: 'coarse' }, { name: 'hover', value: 'none' }] });
  return page;
}

// A tap through the touch events of the DevTools protocol.
const tap = async (page, selector) => (await page.$(selector)).tap();

try {
  // --- Taps on the key controls, at the default pace.
  {
    const page = await openPhone(`?start-time=${startTime}`);
    if (await waitForState(page, 'waiting', 'touch: start')) {
      const coarse = await page.evaluate(() => matchMedia('(pointer: coarse)').matches);
      const keysShown = await page.evaluate(() => getComputedStyle(document.getElementById('keys')).display !== 'none');
      if (!coarse || !keysShown) fail(`touch: coarse pointer ${coarse}, key controls shown ${keysShown}`);
      const menu = nativeShot(dataDir, ['--polls', '0']);
      await expectPicture(page, menu, 'touch: the menu');
      await tap(page, '#keys [data-code=Digit3]');
      if (await waitForState(page, 'drawing', 'touch: a tap on TriAng')) step('touch: a tap on TriAng starts drawing');
      await sleep(800);
      await tap(page, '#keys [data-code=Space]');
      if (await waitForState(page, 'waiting', 'touch: a tap on Freeze')) {
        const spacePoll = (await page.evaluate(() => Module._linefigs_waiting_poll())) - 1;
        const frozenA = await canvasPixels(page);
        await sleep(1000);
        const frozenB = await canvasPixels(page);
        if (frozenA !== frozenB) fail('touch: two captures of a freeze a second apart differ');
        else step('touch: Freeze holds the picture');
        await expectPicture(page, nativeShot(dataDir,
          ['--key', '0:3', '--key', `${spacePoll}:space`, '--polls', String(spacePoll + 2)]),
        `touch: the TriAng figure frozen at poll ${spacePoll}`);
      }
      await tap(page, '#keys [data-code=Space]');
      await waitForState(page, 'drawing', 'touch: Freeze again goes on');
      await tap(page, '#keys [data-code=Escape]');
      if (await waitForState(page, 'waiting', 'touch: a tap on Back')) {
        // The taps as the keys of a headless run, at the polls that took them.
        const log = await page.evaluate(() => UTF8ToString(Module._linefigs_key_log()));
        const taps = log.split(',');
        const last = Number(taps[taps.length - 1].split(':')[0]);
        if (taps.length !== 4 || !/^\d+:3,\d+:space,\d+:space,\d+:esc$/.test(log)) fail(`touch: the taps gave the keys ${log}`);
        await expectPicture(page, nativeShot(dataDir, [...taps.flatMap((k) => ['--key', k]), '--polls', String(last + 2)]),
          `touch: Back returns to the menu (keys ${log})`);
      }
      const label = await page.evaluate(() => document.getElementById('picture').getAttribute('aria-label'));
      if (!/menu/i.test(label)) fail(`touch: at the menu the canvas is described as "${label}"`);
    }
    if (page.errors.length) fail(`touch: page errors: ${page.errors.join('; ')}`);
    await page.close();
  }

  // --- The layout from 320 to 430 wide, upright and on its side.
  {
    const page = await openPhone(`?start-time=${startTime}`);
    await waitForState(page, 'waiting', 'layout: start');
    for (const width of [320, 390, 430]) {
      const tall = Math.round(width * 2.17);
      for (const [w, hgt, how] of [[width, tall, 'upright'], [tall, width, 'on its side']]) {
        await page.setViewport({ ...phone, width: w, height: hgt });
        await sleep(250);
        const l = await layoutOf(page);
        const what = `layout ${w} x ${hgt} (${how})`;
        const problems = [];
        if (l.scroll.width > l.view.width || l.scroll.height > l.view.height) {
          problems.push(`the page is ${l.scroll.width} x ${l.scroll.height} in a ${l.view.width} x ${l.view.height} view`);
        }
        if (l.outside) problems.push(`${l.outside} controls lie outside the view`);
        if (l.smallestKey < 44) problems.push(`a key control is only ${l.smallestKey} px`);
        const ratio = l.picture.width / l.picture.height;
        if (Math.abs(ratio - 4 / 3) > 0.01) problems.push(`the picture is ${ratio.toFixed(3)} : 1`);
        // As large as fits: it fills the stage's width or its height.
        const fills = Math.max(l.picture.width / l.stage.width, l.picture.height / l.stage.height);
        if (fills < 0.99) problems.push(`the picture fills only ${(fills * 100).toFixed(1)} % of its room`);
        if (l.status.width < 120 || l.status.height < l.statusFont || l.statusFont < 12) {
          problems.push(`the status is ${l.status.width.toFixed(0)} x ${l.status.height.toFixed(0)} at ${l.statusFont} px`);
        }
        if (problems.length) fail(`${what}: ${problems.join('; ')}`);
        else step(`${what}: no overflow, picture ${l.picture.width.toFixed(0)} x ${l.picture.height.toFixed(0)}`);
      }
    }
    await page.close();
  }

  // --- On a desktop the key controls come with the Keys button and send the same keys.
  {
    const page = await openPage(`?start-time=${startTime}`, { width: 800, height: 600 });
    await waitForState(page, 'waiting', 'desktop keys: start');
    const shownAtFirst = await page.evaluate(() => getComputedStyle(document.getElementById('keys')).display !== 'none');
    await page.click('#show-keys');
    const shownAfter = await page.evaluate(() => getComputedStyle(document.getElementById('keys')).display !== 'none');
    if (shownAtFirst || !shownAfter) fail(`desktop keys: shown at first ${shownAtFirst}, after the Keys button ${shownAfter}`);
    await page.click('#keys [data-code=Digit1]');
    await waitForState(page, 'drawing', 'desktop keys: a click on Line');
    await page.click('#keys [data-code=Escape]');
    if (await waitForState(page, 'waiting', 'desktop keys: a click on Back')) step('desktop keys: the Keys button shows the key controls, which work');
    await page.close();
  }

  // --- The speed changed while drawing: the same run goes on, at the new pace.
  {
    const page = await openPage(`?scale=1&start-time=${startTime}`);
    await waitForState(page, 'waiting', 'live speed: start');
    await page.evaluate(() => { window.linefigsSameDocument = true; });
    await page.keyboard.press('3');
    await waitForState(page, 'drawing', 'live speed: 3 at the menu');
    await sleep(400);
    const pollAt = () => page.evaluate(() => Module._linefigs_poll_count());
    const before = await pollAt();
    await sleep(500);
    const slowRate = (await pollAt()) - before;
    await page.select('#speed', '4');
    const changed = await pollAt();
    await sleep(500);
    const fastRate = (await pollAt()) - changed;
    const same = await page.evaluate(() => window.linefigsSameDocument === true);
    const address = await page.evaluate(() => location.search);
    if (!same) fail('live speed: the page was loaded again');
    else if (!/[?&]speed=4(&|$)/.test(address)) fail(`live speed: the address is ${address}`);
    else if (fastRate < 2.5 * slowRate) fail(`live speed: ${slowRate} polls in half a second at 1, ${fastRate} at 4`);
    else step(`live speed: ${slowRate} polls in half a second at speed 1, ${fastRate} at 4, on the same page (${address})`);
    await page.keyboard.press(' ');
    if (await waitForState(page, 'waiting', 'live speed: space')) {
      const spacePoll = (await page.evaluate(() => Module._linefigs_waiting_poll())) - 1;
      await expectPicture(page, nativeShot(dataDir,
        ['--key', '0:3', '--key', `${spacePoll}:space`, '--polls', String(spacePoll + 2)]),
      `live speed: the same TriAng figure, frozen at poll ${spacePoll}`);
    }
    await page.reload();
    await waitForState(page, 'waiting', 'live speed: a reload');
    const kept = await page.evaluate(() => document.getElementById('speed').value);
    if (kept !== '4') fail(`live speed: after a reload the speed is ${kept}`);
    await page.close();
  }

  // --- Every control has a name and is reached with Tab; the canvas says what it shows.
  {
    const page = await openPage(`?start-time=${startTime}`, { width: 800, height: 600 });
    await page.click('#show-keys');
    await waitForState(page, 'waiting', 'names: start');
    const unnamed = [];
    const snapshot = await page.accessibility.snapshot({ interestingOnly: true });
    const walk = (node) => {
      if (['button', 'combobox', 'PopUpButton'].includes(node.role) && !node.name) unnamed.push(node.role);
      (node.children || []).forEach(walk);
    };
    walk(snapshot);
    const image = (function find(node) {
      if (node.role === 'img' || node.role === 'image') return node;
      for (const child of node.children || []) {
        const found = find(child);
        if (found) return found;
      }
      return null;
    })(snapshot);
    if (unnamed.length) fail(`names: ${unnamed.length} controls without a name`);
    if (!image || !/menu/i.test(image.name)) fail(`names: the canvas is ${JSON.stringify(image)}`);
    const wanted = await page.evaluate(() => [...document.querySelectorAll('#keys button, #tools button, #tools select')]
      .filter((c) => c.offsetParent !== null).map((c) => c.id || c.dataset.code));
    const reached = new Set();
    for (let i = 0; i < wanted.length + 2; i += 1) {
      await page.keyboard.press('Tab');
      reached.add(await page.evaluate(() => document.activeElement.id || document.activeElement.dataset.code || ''));
    }
    const missed = wanted.filter((id) => !reached.has(id));
    if (missed.length) fail(`Tab: never reached ${missed.join(', ')}`);
    // Enter on a key control reached with Tab is that key.
    await page.focus('#keys [data-code=Digit2]');
    await page.keyboard.press('Enter');
    if (await waitForState(page, 'drawing', 'Tab: Enter on the Angle control')) {
      const label = await page.evaluate(() => document.getElementById('picture').getAttribute('aria-label'));
      if (!/^Angle figure \d+ \(started [0-9:.]+\) being drawn$/.test(label)) fail(`names: while an Angle figure draws the canvas is "${label}"`);
      else step(`names: every control named and reached with Tab; the canvas says "${label}"`);
    }
    await page.close();
  }
} catch (error) {
  failure = error;
}
await h.finish(failure);
