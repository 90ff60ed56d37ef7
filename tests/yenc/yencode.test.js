// korvanta's yEnc figures against the encoder that the posting tools use (yencode, at 128
// characters a line, each article encoded on its own as Nyuu does): for each article of each
// file, the line count and the body's bytes (the lines, each with CRLF) must be exactly the
// encoder's; and korvanta-calc --raw's totals are their sums.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { assignments } = require('./plan.js');
const { execFileSync } = require('node:child_process');
const y = require('yencode');

const articlesTool = process.env.KORVANTA_YENC_ARTICLES;
const calc = process.env.KORVANTA_CALC;

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvanta-yencode-'));
test.after(() => fs.rmSync(dir, { recursive: true, force: true }));

function seeded(seed, size) {
  // Reproducible bytes of any size: the hash of a counter.
  const out = Buffer.alloc(size);
  for (let at = 0, i = 0; at < size; ++i) {
    const block = crypto.createHash('sha256').update(`${seed}:${i}`).digest();
    at += block.copy(out, at, 0, Math.min(block.length, size - at));
  }
  return out;
}

// The files: random bytes, zeros, every byte value in turn, and bytes that sit on the line
// edges (blanks, dots, critical values), in sizes that are and are not whole articles.
const Article = 3000 * 128;
const files = {
  'random-whole': seeded('a', 3 * Article),
  'random-part': seeded('b', 3 * Article + 1001),
  'zeros-whole': Buffer.alloc(2 * Article),
  'zeros-part': Buffer.alloc(Article + 7),
  'every-value': Buffer.from(Array.from({ length: 2 * Article + 300 }, (_, i) => i % 256)),
  'edges': Buffer.from(Array.from(seeded('c', Article + 55), (b) => [246, 223, 4, 214, 19, 0][b % 6])),
  'small': seeded('d', 100),
};

function encoderArticles(data, articleSize) {
  const articles = [];
  for (let at = 0; at < data.length; at += articleSize) {
    const encoded = y.encode(data.subarray(at, Math.min(at + articleSize, data.length)), 128);
    let lines = 1;
    for (let i = encoded.indexOf('\r\n'); i >= 0; i = encoded.indexOf('\r\n', i + 2)) ++lines;
    articles.push([lines, encoded.length + 2]);
  }
  return articles;
}

function korvantaArticles(file, articleSize) {
  const out = execFileSync(articlesTool, [file, String(articleSize)], { encoding: 'utf8' });
  return out.trim().split('\n').filter(Boolean).map((line) => line.split(' ').map(Number));
}


let compared = 0, mismatches = 0;

for (const lines of [3000, 10]) {
  test(`each article's lines and bytes are the encoder's, at ${lines} lines per article`, () => {
    for (const [name, data] of Object.entries(files)) {
      const file = path.join(dir, name);
      fs.writeFileSync(file, data);
      const expected = encoderArticles(data, lines * 128);
      const actual = korvantaArticles(file, lines * 128);
      assert.strictEqual(actual.length, expected.length, `${name}: articles`);
      for (let i = 0; i < expected.length; ++i) {
        ++compared;
        if (actual[i][0] !== expected[i][0] || actual[i][1] !== expected[i][1]) ++mismatches;
        assert.deepStrictEqual(actual[i], expected[i], `${name}, article ${i + 1}`);
      }
      // korvanta-calc --raw reports the same totals.
      const plan = assignments(
        execFileSync(calc, ['--raw', '--post', name, String(lines)], { cwd: dir, encoding: 'utf8' }));
      const sum = expected.reduce((a, [l, b]) => [a[0] + l, a[1] + b], [0, 0]);
      assert.strictEqual(Number(plan.upload_yenc_lines), sum[0], `${name}: upload_yenc_lines`);
      assert.strictEqual(Number(plan.upload_yenc_body_bytes), sum[1], `${name}: upload_yenc_body_bytes`);
      assert.strictEqual(Number(plan.post_file_1_articles), expected.length, `${name}: articles`);
    }
  });
}

test.after(() => console.log(`yencode comparison: ${compared} articles compared, ${mismatches} mismatches`));

// A raw post counts its articles exactly: at 4920 lines (the expected article just within 5000
// lines with its =y lines), the articles that the encoder makes longer than the servers take.
test('a raw post says exactly how many of its articles are beyond the servers\' lines', () => {
  const articleSize = 4920 * 128;
  const data = seeded('over', 40 * articleSize);
  fs.writeFileSync(path.join(dir, 'over'), data);
  const over = encoderArticles(data, articleSize).filter(([lines]) => lines + 3 > 5000).length;
  const plan = assignments(
    execFileSync(calc, ['--raw', '--post', 'over', '4920'], { cwd: dir, encoding: 'utf8' }));
  assert.ok(over > 0, 'some articles beyond 5000 lines');
  assert.strictEqual(Number(plan.post_articles_over_server_limits), over);
  console.log(`yencode: ${over} of 40 articles of random bytes at 4920 lines beyond 5000 lines`);
});
