// The page build in Debian's headless Chromium (WebGL 2 on its software renderer), as a phone would run
// it: touch events, a fresh browser profile whose IndexedDB keeps the save across a reload.
//
//   node test/page-test.mjs <page folder> [output folder]
//
// Plays one stage: the menu appears (first interactive frame timed), turning the phone upright re-lays
// it, a touch on START starts the stage, a touch drag steers the car (its heading changes) while a second
// finger taps (the jump), the sound plays once touched, the car is driven until the stage ends on its
// finish board and the save reaches IndexedDB, then a reload (upright) shows the next stage. A second
// tab runs the in-game benchmark (?benchmark) and reads its report from the console. The console must
// show no errors. Screenshots are kept in the output folder and checked for the arena's colours. Prints
// figures (sizes, first frame, frame times, the benchmark's report) and a closing "N passed, N failed"
// line; exits 1 on any failure. BENCHMARK_FRAMES=N sets the benchmark's frames (300).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

const pageDir = path.resolve(process.argv[2] || '../build/web');
const outDir = path.resolve(process.argv[3] || path.join(pageDir, '..', 'web-test'));
const browserPath = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(outDir, { recursive: true });

const results = [];
function check(name, ok, detail = '') {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(what, predicate, timeoutMs, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await predicate();
    if (value)
      return value;
    if (Date.now() > end)
      throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(stepMs);
  }
}

// Page files, raw and gzip-compressed (what a server would send).
function sizes() {
  let raw = 0, packed = 0;
  const rows = [];
  for (const name of fs.readdirSync(pageDir).sort()) {
    const data = fs.readFileSync(path.join(pageDir, name));
    const gz = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length;
    packed += gz;
    rows.push(`${name} ${data.length} / ${gz}`);
  }
  return { raw, packed, rows };
}

// Colour statistics of a screenshot, worked out in the page itself (no image library needed here).
async function colours(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    let tile = 0, blue = 0, green = 0, gx = 0, gy = 0, n = 0;
    for (let i = 0; i < d.length; i += 4) {
      const r = d[i], gg = d[i + 1], b = d[i + 2];
      n++;
      if (r > 200 && gg > 200 && b > 200 && Math.abs(r - b) < 30) tile++; // the hexagon tiles' light grey
      else if (b > 150 && b > r + 40 && b > gg) blue++; // sky and water
      else if (gg > 150 && gg > r + 60 && gg > b + 40) { // the START button's green
        green++;
        const p = i / 4;
        gx += p % c.width;
        gy += Math.floor(p / c.width);
      }
    }
    return { tile: tile / n, blue: blue / n, green: green / n,
             greenX: green ? gx / green : 0, greenY: green ? gy / green : 0, width: c.width, height: c.height };
  }, png);
}

async function shot(page, name) {
  const png = await page.screenshot({ encoding: 'base64' });
  fs.writeFileSync(path.join(outDir, name), Buffer.from(png, 'base64'));
  return colours(page, png);
}

// The save text as the browser stores it (IndexedDB of the save folder), or null.
async function storedSave(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/save');
    open.onerror = () => resolve(null);
    open.onupgradeneeded = () => {}; // an empty database: nothing stored yet
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) {
        db.close();
        resolve(null);
        return;
      }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/prefs.json');
      get.onsuccess = () => {
        db.close();
        const v = get.result;
        if (!v || !v.contents) {
          resolve(null);
          return;
        }
        try {
          const prefs = JSON.parse(new TextDecoder().decode(v.contents));
          resolve(prefs.MAIN_SAVE ? JSON.parse(prefs.MAIN_SAVE) : null);
        } catch (e) {
          resolve(null);
        }
      };
      get.onerror = () => resolve(null);
    };
  }));
}

const probe = (page) => page.evaluate(() => (window.Module && Module.hdProbe) || null);

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

// Sound: every node the page connects to an audio context's output is also fed to an analyser of that
// context, whose loudest sample is kept: the game's sources playing give a signal above silence.
function tapSound() {
  const connect = AudioNode.prototype.connect;
  const taps = new Map();
  const sound = { peak: 0, contexts: [] };
  window.hdSoundTap = sound;
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      let analyser = taps.get(target.context);
      if (!analyser) {
        analyser = target.context.createAnalyser();
        analyser.fftSize = 2048;
        taps.set(target.context, analyser);
        sound.contexts.push(target.context);
      }
      connect.call(this, analyser);
    }
    return result;
  };
  const samples = new Float32Array(2048);
  setInterval(() => {
    for (const analyser of taps.values()) {
      analyser.getFloatTimeDomainData(samples);
      for (const v of samples)
        sound.peak = Math.max(sound.peak, Math.abs(v));
    }
  }, 40);
}
const soundState = (page) => page.evaluate(() => {
  const s = window.hdSoundTap;
  return s ? { peak: s.peak, states: s.contexts.map((c) => c.state) } : null;
});

// Turns the phone: the viewport's new size, then the canvas re-laid at it (the drawing capped at 1x).
async function rotate(page, width, height) {
  await page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await waitFor(`the canvas at ${width}x${height}`, () => page.evaluate((w, h) => {
    const c = document.getElementById('canvas');
    return c.width === w && c.height === h;
  }, width, height), 10000);
  await sleep(1500); // a few frames at the new size (the UI's fades and fitting)
}

// The report lines of the in-game benchmark, as the page prints them.
const reportPatterns = {
  frames: /^benchmark: frames (\d+)$/,
  times: /^benchmark: median ([0-9.]+) ms, 95th ([0-9.]+) ms, 99th ([0-9.]+) ms, worst ([0-9.]+) ms$/,
  over: /^benchmark: frames over 16\.7 ms (\d+)$/,
  drawCalls: /^benchmark: draw calls (\d+) per frame/,
  memory: /^benchmark: peak memory ([0-9.]+) MiB$/,
  level: /^benchmark: quality level (\S.*)$/,
};

const consoleErrors = [];
const logLines = [];
let opened = 0;
function watch(page) {
  page.on('console', (m) => {
    const line = m.text();
    logLines.push({ t: Date.now() - opened, line });
    // the browser reports a GL error of the program as a warning: it counts as an error here
    if (m.type() === 'error' || /GL_INVALID|WebGL: INVALID|CONTEXT_LOST/.test(line))
      consoleErrors.push(line);
  });
  page.on('pageerror', (e) => consoleErrors.push('page error: ' + e.message));
}
const lineAfter = (re, since) => logLines.find((l) => l.t >= since && re.test(l.line));

const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hexderby-page-test-'));
const browser = await puppeteer.launch({
  executablePath: browserPath,
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
         '--autoplay-policy=user-gesture-required', '--no-first-run'],
});
let failure = null;
try {
  const s = sizes();
  console.log(`page files (raw / gzip bytes): ${s.rows.join(', ')}`);
  check('page files under 8 MB compressed', s.packed < 8 * 1024 * 1024,
        `${(s.raw / 1048576).toFixed(2)} MiB raw, ${(s.packed / 1048576).toFixed(2)} MiB gzip`);

  const page = await browser.newPage();
  watch(page);
  await page.evaluateOnNewDocument(tapSound);
  // a phone held sideways, two device pixels per CSS pixel
  let [vw, vh] = [844, 390];
  await page.setViewport({ width: vw, height: vh, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();

  opened = Date.now();
  // a pixel ratio capped at 1 (?dpr=1) keeps the software renderer's frames affordable
  await page.goto(url + '?dpr=1');
  // the menu: the level state is entered and a frame has been drawn after it
  await waitFor('the menu', async () => {
    const menu = lineAfter(/Game state: LevelGameState/, 0);
    const p = menu && (await probe(page));
    return p && p.frame > 0 ? menu : null;
  }, 60000, 50);
  const firstFrame = Date.now() - opened;
  console.log(`first interactive frame: ${(firstFrame / 1000).toFixed(2)} s after the page opened`);
  await sleep(1500); // the menu's fade-in
  let menu = await shot(page, 'menu.png');
  check('menu shows the arena and START', menu.tile > 0.15 && menu.blue > 0.05 && menu.green > 0.01,
        `tiles ${(menu.tile * 100).toFixed(0)}%, sky/water ${(menu.blue * 100).toFixed(0)}%, ` +
        `button ${(menu.green * 100).toFixed(1)}%`);
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, window.innerWidth]);
  check('canvas drawn at the capped pixel ratio', canvas[0] === canvas[1], `${canvas[0]} px for ${canvas[1]} CSS px at 2x`);

  // the phone turned upright: the menu is re-laid for the tall screen, START whole and in the middle
  await rotate(page, 390, 844);
  const upright = await shot(page, 'menu-portrait.png');
  check('turned upright, the menu is re-laid (START in the middle, the arena in view)',
        upright.width === 780 && upright.green > 0.005 && Math.abs(upright.greenX / upright.width - 0.5) < 0.12 &&
          upright.tile + upright.blue > 0.2,
        `START at ${(upright.greenX / upright.width * 100).toFixed(0)}% across, ` +
          `${(upright.greenY / upright.height * 100).toFixed(0)}% down; tiles ${(upright.tile * 100).toFixed(0)}%`);
  await rotate(page, vw, vh);
  menu = await shot(page, 'menu.png');

  // START by touch, where the green button is; then the first stage's tutorial pages (NEXT, also green)
  const tapGreen = async (c) => {
    const x = c.greenX * vw / c.width, y = c.greenY * vh / c.height;
    await touch(cdp, 'touchStart', [{ x, y, id: 1 }]);
    await sleep(150);
    await touch(cdp, 'touchEnd', []);
  };
  // headless Chromium lets a page's audio start without a gesture, as a phone's browser does not: the
  // contexts are put to sleep here, so the first touch must wake them (page.js)
  const soundBefore = await page.evaluate(async () => {
    const s = window.hdSoundTap;
    await Promise.all(s.contexts.map((c) => c.suspend()));
    return s.contexts.map((c) => c.state);
  });
  const saveBefore = await storedSave(page);
  const stageBefore = saveBefore ? saveBefore.LevelData : { Id: 1, SubLevelId: 1 };
  await tapGreen(menu);
  let screen = null, presses = 1;
  for (; presses < 8; presses++) {
    await sleep(1200); // each screen fades in
    screen = await shot(page, 'tutorial.png');
    if (screen.green < 0.005)
      break;
    await tapGreen(screen);
  }
  const play = await shot(page, 'play.png');
  const ready = await probe(page);
  check('START starts the stage (no button left, the arena is in view)',
        !!ready && ready.car && play.green < 0.005 && play.tile + play.blue > 0.3,
        `${presses} presses, tiles ${(play.tile * 100).toFixed(0)}%, sky/water ${(play.blue * 100).toFixed(0)}%`);

  // steer from the countdown on: one finger goes down and drags to the side, and holds; once the car is
  // released its heading must change; a second finger taps meanwhile (the tap action)
  const fx = 300, fy = 250;
  await touch(cdp, 'touchStart', [{ x: fx, y: fy, id: 1 }]);
  for (let i = 1; i <= 8; i++) {
    await touch(cdp, 'touchMove', [{ x: fx + i * 15, y: fy, id: 1 }]);
    await sleep(20);
  }
  const frameTimes = [];
  let released = null, maxTurn = 0, tapped = false, last = null;
  const steerStart = Date.now();
  while (Date.now() - steerStart < 8000 && !(released && Date.now() - released.at > 2500)) {
    const p = await probe(page);
    if (p && last && p.frame > last.frame)
      frameTimes.push((p.time - last.time) / (p.frame - last.frame));
    last = p;
    if (p && !released && ready && Math.hypot(p.x - ready.x, p.z - ready.z) > 0.05)
      released = { ...p, at: Date.now() };
    if (p && released) {
      const turn = Math.abs(((p.heading - released.heading + 540) % 360) - 180);
      if (turn > 15 && maxTurn <= 15)
        await shot(page, 'steering.png'); // the car turning, the joystick under the finger
      maxTurn = Math.max(maxTurn, turn);
    }
    if (released && !tapped) {
      tapped = true;
      await touch(cdp, 'touchStart', [{ x: fx + 120, y: fy, id: 1 }, { x: 700, y: 150, id: 2 }]);
      await sleep(100);
      // the second finger lifts, the first stays down (an end event would lift every finger)
      await touch(cdp, 'touchMove', [{ x: fx + 120, y: fy, id: 1 }]);
    }
    await sleep(50);
  }
  check('a touch drag steers the car', maxTurn > 15,
        released ? `heading changed by up to ${maxTurn.toFixed(0)} degrees` : 'the car was never released');

  // the sound: started by the first touch, and the game's sources (the engines, the countdown) audible
  const sound = await soundState(page);
  check('the sound plays after the first touch',
        !!sound && sound.states.length > 0 && sound.states.every((st) => st === 'running') && sound.peak > 0.001,
        sound ? `audio context ${soundBefore.join('/') || 'none made'} before the first touch, ` +
                `${sound.states.join('/') || 'none made'} after; loudest sample ${sound.peak.toFixed(3)}` : 'no tap');

  // hold on until the stage ends on its finish board (won or lost: the arena sinks under the car sooner
  // or later, or the bots fall first)
  const board = await waitFor('the finish board', async () => {
    const p = await probe(page);
    if (p && last && p.frame > last.frame)
      frameTimes.push((p.time - last.time) / (p.frame - last.frame));
    last = p;
    return p && p.board > 0.95 ? p : null;
  }, 150000, 250).catch((e) => { console.log(e.message); return null; });
  await touch(cdp, 'touchEnd', []);
  const finish = board ? await shot(page, 'finish.png') : null;
  check('the stage ends on its finish board', !!board,
        board ? `the player ${board.won ? 'won' : 'lost'} (${board.won ? 'YOU WIN!' : 'YOU LOST!'}), ` +
                `${(finish.tile * 100).toFixed(0)}% tiles behind the board` : '');
  if (frameTimes.length) {
    frameTimes.sort((a, b) => a - b);
    const q = (f) => frameTimes[Math.min(frameTimes.length - 1, Math.floor(f * frameTimes.length))] * 1000;
    console.log(`game time per frame while playing (software WebGL, clamped at 333 ms): median ` +
                `${q(0.5).toFixed(1)} ms, 99th percentile ${q(0.99).toFixed(1)} ms (${frameTimes.length} samples)`);
  }
  const ended = await waitFor('the finished stage to be saved', async () => {
    const saved = await storedSave(page);
    const now = saved && saved.LevelData;
    return now && (now.Id !== stageBefore.Id || now.SubLevelId !== stageBefore.SubLevelId) ? now : null;
  }, 20000, 250).catch((e) => { console.log(e.message); return null; });
  check('the finished stage\'s save reaches the browser storage', !!ended,
        ended ? `stage ${stageBefore.Id}-${stageBefore.SubLevelId} -> ${ended.Id}-${ended.SubLevelId}` : '');

  // the board turned upright: still whole on the tall screen, its continue button up after its delay
  [vw, vh] = [390, 844];
  await rotate(page, vw, vh);
  const tall = await waitFor('the continue button', async () => {
    const p = await probe(page);
    return p && p.boardButton ? p : null;
  }, 15000, 100).catch(() => null);
  await shot(page, 'finish-portrait.png');
  check('turned upright, the finish board stays up with its continue button', !!tall && tall.board > 0.95);

  // reload (upright): the game continues at the saved stage
  await sleep(500);
  const since = Date.now() - opened;
  await page.reload();
  const loaded = await waitFor('the menu after the reload', async () => {
    const l = lineAfter(/Level to load/, since);
    const p = l && (await probe(page));
    return p && p.frame > 0 ? l : null;
  }, 60000, 100).catch(() => null);
  await sleep(1500);
  const again = await shot(page, 'menu-after-reload.png');
  const stageLine = logLines.find((l) => l.t >= since && /Starting level|Level to load/.test(l.line));
  const record = await storedSave(page);
  check('after a reload the next stage is shown',
        !!loaded && !!ended && !!record && record.LevelData.SubLevelId === ended.SubLevelId &&
          record.LevelData.Id === ended.Id && again.green > 0.005,
        stageLine ? stageLine.line.replace(/^\[[^\]]*\] /, '') : 'no level line');

  // the in-game benchmark in a tab of its own (?benchmark): it reports from inside the browser's loop
  // when its frames are timed, and leaves the player's saved progress as it was
  const frames = Number(process.env.BENCHMARK_FRAMES || 300);
  await page.close(); // the game's tab would share the software renderer's cores with the benchmark
  const bench = await browser.newPage();
  watch(bench);
  await bench.setViewport({ width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const benchSince = Date.now() - opened;
  await bench.goto(url + `?benchmark&frames=${frames}&dpr=1`);
  const done = await waitFor('the benchmark report', async () => lineAfter(/^benchmark: peak memory/, benchSince),
                             120000 + frames * 400, 250).catch((e) => { console.log(e.message); return null; });
  const report = {};
  for (const l of logLines.filter((x) => x.t >= benchSince && /^benchmark: /.test(x.line))) {
    console.log(l.line);
    for (const [key, re] of Object.entries(reportPatterns)) {
      const m = re.exec(l.line);
      if (m)
        report[key] = m.slice(1);
    }
  }
  if (done)
    await shot(bench, 'benchmark.png');
  const untouched = await storedSave(bench);
  check('?benchmark reports every figure from inside the loop, the save untouched',
        !!done && Object.keys(reportPatterns).every((k) => report[k]) && Number(report.frames[0]) === frames &&
          Number(report.times[0]) > 0 && Number(report.memory[0]) > 0 &&
          JSON.stringify(untouched) === JSON.stringify(record),
        report.times ? `median ${report.times[0]} ms, 99th ${report.times[2]} ms over ${report.frames[0]} frames`
                     : 'no report');
  await bench.close();

  check('no console errors (GL errors included)', consoleErrors.length === 0, consoleErrors.slice(0, 5).join(' | '));
} catch (e) {
  failure = e;
  check('the page test ran to its end', false, e.message);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.writeFileSync(path.join(outDir, 'console.log'), logLines.map((l) => `${l.t} ${l.line}`).join('\n') + '\n');
}
const failed = results.filter((r) => !r.ok).length;
console.log(`screenshots and the console are in ${outDir}`);
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed || failure ? 1 : 0);
