// The exported site in a real browser: Debian's chromium, headless, driven by puppeteer-core,
// opens the export of the sample disc (folder and image) from file:// and walks every page.
// On each: every link resolves, every picture decodes (naturalWidth > 0), every sound and
// video loads (readyState >= 2), lasts as long as its file on the disc (ffprobe) and plays
// (its playhead moves), and axe-core finds no violation of WCAG 2.x levels A and AA.
// Screenshots of the front page and a title page go to SHOTS_DIR.
//
// usage: node site_test.mjs OMBRIX SAMPLE_DISC_DIR SAMPLE_DISC_ISO SHOTS_DIR
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import puppeteer from 'puppeteer-core';

const require = createRequire(import.meta.url);
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
const [ombrix, disc, iso, shots] = process.argv.slice(2);
const failures = [];
const expect = (cond, what) => {
  if (!cond) {
    failures.push(what);
    console.log('FAIL:', what);
  }
};

function exportSite(source, label) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), `ombrix-site-${label}-`));
  const p = spawnSync(ombrix, ['--export', out, '--force', '--disc', source], {
    env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' }, encoding: 'utf8', timeout: 600000,
  });
  expect(p.status === 0, `${label}: export exit ${p.status}: ${p.stderr.slice(-400)}`);
  return out;
}

function discDuration(rel) {
  const p = spawnSync('ffprobe', ['-v', 'error', '-show_entries', 'format=duration', '-of',
    'csv=p=0', path.join(disc, rel)], { encoding: 'utf8' });
  return parseFloat(p.stdout);
}

const mediaChecked = new Set();

async function checkPage(page, url, label, file) {
  const response = await page.goto(url, { waitUntil: 'load' });
  expect(response === null || response.ok(), `${label}: ${file} did not load`);
  const where = `${label}: ${file}`;

  const links = await page.$$eval('a[href]', (as) => as.map((a) => a.href));
  const images = await page.$$eval('img', (imgs) => imgs.map((i) => ({
    src: i.getAttribute('src'), ok: i.complete && i.naturalWidth > 0, alt: i.getAttribute('alt'),
  })));
  for (const img of images) {
    expect(img.ok, `${where}: picture ${img.src} not decoded`);
    expect(img.alt !== null, `${where}: picture ${img.src} without alt`);
  }

  // Sounds and videos: loaded, of the right length, and playing.
  const media = await page.$$eval('audio, video', (els) => els.map((e, i) => ({
    i, src: e.getAttribute('src'), disc: e.dataset.discPath,
  })));
  for (const m of media) {
    // A file linked from many pages is played once per site.
    if (mediaChecked.has(label + m.src)) continue;
    mediaChecked.add(label + m.src);
    const state = await page.evaluate(async (i) => {
      const e = document.querySelectorAll('audio, video')[i];
      e.muted = true;
      e.preload = 'auto';
      e.load();
      await new Promise((resolve) => {
        if (e.readyState >= 2) resolve();
        e.addEventListener('loadeddata', resolve, { once: true });
        e.addEventListener('error', resolve, { once: true });
        setTimeout(resolve, 10000);
      });
      const loaded = { readyState: e.readyState, duration: e.duration, error: e.error?.code };
      const start = e.currentTime;
      try { await e.play(); } catch (err) { loaded.playError = String(err); }
      await new Promise((r) => setTimeout(r, 700));
      loaded.moved = e.currentTime - start;
      e.pause();
      if (e.videoWidth !== undefined) loaded.videoWidth = e.videoWidth;
      return loaded;
    }, m.i);
    expect(state.readyState >= 2, `${where}: ${m.src} readyState ${state.readyState} (error ${state.error})`);
    expect(!state.playError, `${where}: ${m.src} does not play: ${state.playError}`);
    // A click shorter than the wait ends inside it: half its length will do.
    expect(state.moved > Math.min(0.1, state.duration / 2),
      `${where}: ${m.src} playhead moved ${state.moved}`);
    const want = discDuration(m.disc);
    expect(Math.abs(state.duration - want) < 0.15,
      `${where}: ${m.src} lasts ${state.duration} s, ${m.disc} ${want} s`);
    if (m.src.startsWith('video/')) expect(state.videoWidth > 0, `${where}: ${m.src} shows no picture`);
  }

  await page.addScriptTag({ content: axeSource });
  const axe = await page.evaluate(async () => (await window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa'] },
  })).violations.map((v) => `${v.id}: ${v.nodes.slice(0, 2).map((n) => n.target).join(' ')}`));
  expect(axe.length === 0, `${where}: axe violations ${axe.join('; ')}`);
  return links;
}

async function walk(browser, root, label) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844 }); // a phone: nothing may need sideways scrolling
  const seen = new Set();
  const queue = ['index.html'];
  let mediaPages = 0;
  while (queue.length) {
    const file = queue.shift();
    if (seen.has(file)) continue;
    seen.add(file);
    const links = await checkPage(page, 'file://' + path.join(root, file), label, file);
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    expect(overflow <= 0, `${label}: ${file} is ${overflow}px wider than a phone`);
    mediaPages += (await page.$$('audio, video')).length > 0 ? 1 : 0;
    for (const href of links) {
      const u = new URL(href);
      expect(u.protocol === 'file:', `${label}: ${file} links outside the site: ${href}`);
      const target = path.relative(root, decodeURIComponent(u.pathname));
      expect(!target.startsWith('..') && fs.existsSync(path.join(root, target)),
        `${label}: ${file} links ${target}, which is not there`);
      if (target.endsWith('.html') && !seen.has(target)) queue.push(target);
    }
  }
  // Every page written is reachable from the front page.
  const pages = fs.readdirSync(root).filter((f) => f.endsWith('.html'));
  for (const p of pages) expect(seen.has(p), `${label}: ${p} is not linked from any page`);
  console.log(`${label}: ${seen.size} pages, ${mediaPages} with sound or video`);

  if (label === 'folder') {
    fs.mkdirSync(shots, { recursive: true });
    await page.setViewport({ width: 1024, height: 768 });
    await page.goto('file://' + path.join(root, 'index.html'), { waitUntil: 'load' });
    await page.screenshot({ path: path.join(shots, 'index.png'), fullPage: true });
    await page.goto('file://' + path.join(root, 'title-j-003.html'), { waitUntil: 'load' });
    await page.screenshot({ path: path.join(shots, 'title-j-003.png'), fullPage: true });
    await page.setViewport({ width: 390, height: 844 });
    await page.goto('file://' + path.join(root, 'keywords.html'), { waitUntil: 'load' });
    await page.screenshot({ path: path.join(shots, 'keywords-phone.png') });
  }
  await page.close();
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required', '--allow-file-access-from-files'],
});
try {
  for (const [label, source] of [['folder', disc], ['image', iso]]) {
    const root = exportSite(source, label);
    try {
      await walk(browser, root, label);
    } finally {
      fs.rmSync(root, { recursive: true, force: true });
    }
  }
} finally {
  await browser.close();
}
console.log(failures.length ? `${failures.length} failures` : 'all checks met');
process.exit(failures.length ? 1 : 0);
