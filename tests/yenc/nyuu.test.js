// The printed commands as a poster runs them: korvanta-calc --raw plans two files, the printed
// par2 command makes their PAR2 files, and the printed Nyuu command (Nyuu from npm) posts all of
// them to a stand-in news server on 127.0.0.1 that keeps each article. The server must receive
// exactly the planned articles, each within one PAR2 block, the files' yEnc bodies exactly as
// planned, Nyuu's own headers within the header allowance, and the whole upload close to
// upload_wire_bytes (exact for the files, expected for the PAR2 files). And a folder deep in
// others, posted under a name that starts with a dash: its files reach the server by their own
// names, exactly upload_wire_bytes, and downloaded into one folder they verify and repair.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('node:crypto');
const fs = require('node:fs');
const net = require('node:net');
const os = require('node:os');
const path = require('node:path');
const { assignments } = require('./plan.js');
const { execFileSync, spawn } = require('node:child_process');

const calc = process.env.KORVANTA_CALC;
const nyuuBin = path.join(__dirname, 'node_modules', '.bin');

// A news server that takes POST and keeps each article as it came, dot-unstuffed, without the
// final ".". It answers nothing else but QUIT.
function standInServer() {
  const articles = [];
  const server = net.createServer((socket) => {
    let posting = false;
    let buffer = Buffer.alloc(0);
    socket.write('200 stand-in ready\r\n');
    socket.on('data', (data) => {
      buffer = Buffer.concat([buffer, data]);
      for (;;) {
        if (posting) {
          const end = buffer.indexOf('\r\n.\r\n');
          if (end < 0) return;
          const article = buffer.subarray(0, end + 2).toString('latin1').replace(/\r\n\.\./g, '\r\n.');
          buffer = buffer.subarray(end + 5);
          articles.push(article);
          posting = false;
          const id = /^Message-ID: (<[^>]*>)/im.exec(article);
          socket.write(`240 ${id ? id[1] : '<unknown>'} received\r\n`);
          continue;
        }
        const end = buffer.indexOf('\r\n');
        if (end < 0) return;
        const command = buffer.subarray(0, end).toString('latin1');
        buffer = buffer.subarray(end + 2);
        if (/^POST$/i.test(command)) {
          posting = true;
          socket.write('340 send it\r\n');
        } else if (/^QUIT$/i.test(command)) {
          socket.end('205 bye\r\n');
          return;
        } else {
          socket.write('500 not here\r\n');
        }
      }
    });
    socket.on('error', () => {});
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, articles })));
}


function run(command, options) {
  return new Promise((resolve, reject) => {
    const child = spawn('/bin/sh', ['-c', command], { ...options, stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '';
    child.stdout.on('data', (d) => (out += d));
    child.stderr.on('data', (d) => (out += d));
    const timer = setTimeout(() => child.kill('SIGKILL'), 120000);
    child.on('close', (code) => {
      clearTimeout(timer);
      code === 0 ? resolve(out) : reject(new Error(`exit ${code}: ${command}\n${out}`));
    });
  });
}

test('Nyuu posts exactly the planned articles with the printed settings', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvanta-nyuu-'));
  const { server, articles } = await standInServer();
  try {
    fs.writeFileSync(path.join(dir, 'data one.bin'), crypto.randomBytes(200000));
    fs.writeFileSync(path.join(dir, 'b.bin'), crypto.randomBytes(5000));
    const args = ['--raw', '--redundancy', '10', '--commands', '--name', 'post', '--post', 'data one.bin', '100', 'b.bin'];
    const plan = assignments(execFileSync(calc, args, { cwd: dir, encoding: 'utf8' }));
    const env = { ...process.env, PATH: `${nyuuBin}:${process.env.PATH}`, KORVANTA_CALC: calc };
    const quoted = args.map((a) => `'${a}'`).join(' ');
    await run(`eval "$("$KORVANTA_CALC" ${quoted})" && eval "$par2_command" >/dev/null`, { cwd: dir, env });
    const port = server.address().port;
    await run(`eval "$("$KORVANTA_CALC" ${quoted})" && ` +
              `eval "$nyuu_command -h 127.0.0.1 -P ${port} -n 1 -g alt.binaries.test"`, { cwd: dir, env });

    assert.strictEqual(articles.length, Number(plan.upload_articles), 'articles posted');
    const articleSize = Number(plan.article_size);
    const blockSize = Number(plan.par2_block_size);
    const bodies = {};
    let wire = 0, mostHeaders = 0;
    for (const article of articles) {
      const yEnc = article.indexOf('=ybegin ');
      const headers = yEnc;
      mostHeaders = Math.max(mostHeaders, headers);
      assert.ok(headers <= 1024, `headers of ${headers} bytes within the allowance`);
      const name = /name=(.*)\r\n/.exec(article.slice(yEnc))[1];
      const [, begin, end] = /=ypart begin=(\d+) end=(\d+)\r\n/.exec(article).map(Number);
      assert.strictEqual((begin - 1) % articleSize, 0, `${name}: an article starts on an article's edge`);
      assert.ok(end - begin + 1 <= articleSize, `${name}: at most one article's bytes`);
      assert.strictEqual(Math.floor((begin - 1) / blockSize), Math.floor((end - 1) / blockSize),
                         `${name} ${begin}-${end}: within one PAR2 block`);
      const bodyStart = article.indexOf('\r\n', article.indexOf('=ypart ')) + 2;
      const bodyEnd = article.lastIndexOf('=yend ');
      bodies[name] = (bodies[name] || 0) + (bodyEnd - bodyStart);
      wire += 1024 + (article.length - yEnc);
    }
    assert.strictEqual(bodies['data one.bin'], Number(plan.post_file_1_yenc_body_bytes));
    assert.strictEqual(bodies['b.bin'], Number(plan.post_file_2_yenc_body_bytes));
    // The PAR2 files' bodies are estimated: within a fraction of their bytes.
    const par2Bytes = Number(plan.par2_bytes);
    assert.ok(Math.abs(wire - Number(plan.upload_wire_bytes)) <= par2Bytes * 0.01 + 64,
              `wire ${wire} against upload_wire_bytes=${plan.upload_wire_bytes}`);
    console.log(`nyuu: ${articles.length} articles posted and kept, ${wire} bytes on the wire ` +
                `(with 1024 for each one's headers; Nyuu's own at most ${mostHeaders}) against ` +
                `upload_wire_bytes=${plan.upload_wire_bytes}`);
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The articles' files as a downloader writes them, into one folder by the names posted.
function download(articles, dir) {
  const y = require('yencode');
  const parts = {};
  for (const article of articles) {
    const yEnc = article.indexOf('=ybegin ');
    const name = /name=(.*)\r\n/.exec(article.slice(yEnc))[1];
    const [, begin] = /=ypart begin=(\d+) end=(\d+)\r\n/.exec(article).map(Number);
    const bodyStart = article.indexOf('\r\n', article.indexOf('=ypart ')) + 2;
    const bodyEnd = article.lastIndexOf('\r\n=yend ') + 2;
    const data = y.decode(Buffer.from(article.slice(bodyStart, bodyEnd), 'latin1'), false);
    (parts[name] = parts[name] || []).push([begin, data]);
  }
  for (const [name, pieces] of Object.entries(parts)) {
    pieces.sort((a, b) => a[0] - b[0]);
    fs.writeFileSync(path.join(dir, name), Buffer.concat(pieces.map(([, data]) => data)));
  }
  return Object.keys(parts);
}

test('a folder deep in others, named with a dash, downloaded into one folder verifies and repairs', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'korvanta-nyuu-folder-'));
  const { server, articles } = await standInServer();
  try {
    const folder = path.join(dir, 'files', 'deeper', 'folder');
    fs.mkdirSync(folder, { recursive: true });
    const original = { 'a.bin': crypto.randomBytes(30000), 'b c.bin': crypto.randomBytes(7000) };
    for (const [name, data] of Object.entries(original)) fs.writeFileSync(path.join(folder, name), data);
    fs.writeFileSync(path.join(folder, 'empty'), '');
    const env = { ...process.env, PATH: `${nyuuBin}:${process.env.PATH}`, KORVANTA_CALC: calc };
    // Without a redundancy the plan counts the files alone; par2 makes its own 5 %.
    const quoted = "--raw --commands --name -post --post files/deeper/folder 20";
    const plan = assignments(execFileSync('/bin/sh', ['-c', `"$KORVANTA_CALC" ${quoted}`], { cwd: dir, env, encoding: 'utf8' }));
    await run(`eval "$("$KORVANTA_CALC" ${quoted})" && eval "$par2_command" >/dev/null`, { cwd: dir, env });
    const port = server.address().port;
    await run(`eval "$("$KORVANTA_CALC" ${quoted})" && ` +
              `eval "$nyuu_command -h 127.0.0.1 -P ${port} -n 1 -g alt.binaries.test"`, { cwd: dir, env });
    assert.ok(fs.existsSync(path.join(dir, '-post.nzb')), 'Nyuu wrote -post.nzb');

    let wire = 0;
    for (const article of articles) {
      const yEnc = article.indexOf('=ybegin ');
      const name = /name=(.*)\r\n/.exec(article.slice(yEnc))[1];
      if (!name.endsWith('.par2')) wire += 1024 + (article.length - yEnc);
    }
    assert.strictEqual(wire, Number(plan.upload_wire_bytes), 'the files on the wire');

    const got = path.join(dir, 'got');
    fs.mkdirSync(got);
    const names = download(articles, got).sort();
    assert.deepStrictEqual(names.filter((n) => !n.endsWith('.par2')), Object.keys(original).sort());
    const verified = execFileSync('/bin/sh', ['-c', 'par2 verify -- -post.par2 2>&1 || true'], { cwd: got, encoding: 'utf8' });
    assert.match(verified, /All files are correct/, verified);
    // A file damaged as a lost article leaves it: par2 repairs it from the files posted.
    const damaged = Buffer.from(original['a.bin']);
    damaged.fill(0, 100, 2000);
    fs.writeFileSync(path.join(got, 'a.bin'), damaged);
    execFileSync('par2', ['repair', '-q', '--', '-post.par2'], { cwd: got, env: { ...process.env, OMP_NUM_THREADS: '1' } });
    assert.ok(fs.readFileSync(path.join(got, 'a.bin')).equals(original['a.bin']), 'a.bin repaired');
    console.log(`nyuu: a folder of ${names.length} files downloaded into one, verified and repaired; ` +
                `the files ${wire} bytes on the wire, upload_wire_bytes=${plan.upload_wire_bytes}`);
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
